// contentsdk/EventCallback.h — the SDK's fixed texts: failures reported to the caller and event names.
//
// The SDK never reports a failure as a code or an exception; its fail callbacks receive one of these
// texts, and callers may compare against them.
#pragma once

namespace Melvaran::Qsm {

struct EventCallback {
    // Failure texts that reach the caller.
    static constexpr const char* qsm_key_invalid =
        "Qsm Key not init properly, please check your Qsm Key in Initialize function.";
    static constexpr const char* request_config_timeout = "Request config file timed out.";
    static constexpr const char* parse_config_failed = "Can't parse config data.";
    static constexpr const char* getConfigNull = "Get config response null";
    static constexpr const char* config_not_found_mp3 = "Can't get mp3 file, missing config information.";
    static constexpr const char* config_not_found_midi = "Can't get midi file, missing config information.";
    static constexpr const char* get_mp3_timeout = "Failed to download mp3 file, request timed out.";
    // The chart failure has always carried the audio's text; callers match on it, so it stays.
    static constexpr const char* get_midi_timeout = "Failed to download mp3 file, request timed out.";
    static constexpr const char* SongDataEmpty = "Song not is list config qsm";
    static constexpr const char* midiSongIdNull = "Song Id null";
    static constexpr const char* getMp3FileTimeOut = "Get mp3 file time out";

    // Texts kept with the others that nothing reports.
    static constexpr const char* request_timeout = "Can't connect to config server.";
    static constexpr const char* getConfigCreated = "The config has been initialized";
    static constexpr const char* getConfigKeyUrlNull = "Key qsm null or url null";
    static constexpr const char* getConfigUrlNull = "Get config url null";
    static constexpr const char* getConfigKeyNull = "Get config key null";
    static constexpr const char* configNull = "Config null";
    static constexpr const char* mp3SongidNull = "Song id null";
    static constexpr const char* mp3UrlIsEmpty = "Mp3 url is empty";
    static constexpr const char* midiUrlIsEmpty = "Midi url is empty";
    static constexpr const char* getMp3FileCacheNull = "Get mp3 file cache null";
    static constexpr const char* getMidiFileCacheNull = "Get midi file cache null";
    static constexpr const char* getMidiFileTimeOut = "Get midi file time out";
    static constexpr const char* songIdNull = "Song Id null";
    static constexpr const char* getFileNoConnect = "Cannot download the files. Please check your connection!";

    // Event names.
    static constexpr const char* init_api_start = "init_api_start";
    static constexpr const char* init_api_fail = "init_api_fail";
    static constexpr const char* init_api_success = "init_api_success";
    static constexpr const char* song_request_received = "song_request_received";
    static constexpr const char* get_config_start = "get_config_start";
    static constexpr const char* get_config_fail = "get_config_fail";
    static constexpr const char* get_config_success = "get_config_success";
    static constexpr const char* song_request = "song_request";
    static constexpr const char* song_start = "song_start";
    static constexpr const char* song_end = "song_end";
    static constexpr const char* song_result = "song_result";
    static constexpr const char* song_fail = "song_fail";
    static constexpr const char* get_mp3_start = "get_mp3_start";
    static constexpr const char* start_download_mp3_link = "start_download_mp3_link";
    static constexpr const char* download_content_mp3_start = "download_content_mp3_start";
    static constexpr const char* get_mp3_fail = "get_mp3_fail";
    static constexpr const char* get_mp3_success = "get_mp3_success";
    static constexpr const char* download_content_mp3_finish = "download_content_mp3_finish";
    static constexpr const char* get_midi_start = "get_midi_start";
    static constexpr const char* start_download_midi_link = "start_download_midi_link";
    static constexpr const char* download_content_midi_start = "download_content_midi_start";
    static constexpr const char* get_midi_fail = "get_midi_fail";
    static constexpr const char* get_midi_success = "get_midi_success";
    static constexpr const char* download_content_midi_finish = "download_content_midi_finish";
    static constexpr const char* first_open = "first_open";
};

}  // namespace Melvaran::Qsm
