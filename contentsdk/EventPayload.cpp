#include "contentsdk/EventPayload.h"

#include <array>

#include "contentsdk/EventCallback.h"

namespace Melvaran::Qsm {
namespace {

using F = EventField;
using EC = EventCallback;

struct Shape {
    const char* name;
    std::span<const EventField> fields;
};

constexpr std::array kNameContext{F::Name, F::Context};
constexpr std::array kConfigFail{F::Name, F::Reason, F::Context};
constexpr std::array kConfigSuccess{F::Name, F::ResponseMs, F::RetryCount, F::Context};
constexpr std::array kSongRequest{F::Name, F::Blank, F::SongId, F::Context};
constexpr std::array kSongPlay{F::Name, F::Blank, F::SongId, F::Level, F::Unlock, F::PlayType, F::Ids, F::Context};
constexpr std::array kSongResult{F::Name,     F::Blank,    F::Level, F::SongId, F::Unlock,
                                 F::PlayTime, F::PlayType, F::Ids,   F::Context};
constexpr std::array kSongFail{F::Name, F::SongId, F::Blank, F::Level, F::Unlock, F::PlayType, F::Context, F::Ids};
constexpr std::array kFileStart{F::Name, F::SongId, F::Blank, F::Context};
constexpr std::array kFileLink{F::Name, F::SongId, F::Blank, F::Url, F::Context};
constexpr std::array kFileFail{F::Name, F::SongId, F::Reason, F::Blank, F::Context};
constexpr std::array kFileDone{F::Name, F::SongId, F::ResponseMs, F::Attempt, F::Blank, F::Context};

const std::array<Shape, 21> kShapes{{
    {EC::get_config_start, kNameContext},
    {EC::get_config_fail, kConfigFail},
    {EC::get_config_success, kConfigSuccess},
    {EC::song_request, kSongRequest},
    {EC::song_start, kSongPlay},
    {EC::song_end, kSongPlay},
    {EC::song_result, kSongResult},
    {EC::song_fail, kSongFail},
    {EC::get_mp3_start, kFileStart},
    {EC::start_download_mp3_link, kFileLink},
    {EC::download_content_mp3_start, kFileStart},
    {EC::get_mp3_fail, kFileFail},
    {EC::get_mp3_success, kFileDone},
    {EC::download_content_mp3_finish, kFileDone},
    {EC::get_midi_start, kFileStart},
    {EC::start_download_midi_link, kFileLink},
    {EC::download_content_midi_start, kFileStart},
    {EC::get_midi_fail, kFileFail},
    {EC::get_midi_success, kFileDone},
    {EC::download_content_midi_finish, kFileDone},
    {EC::first_open, kNameContext},
}};

}  // namespace

std::span<const EventField> EventShapeOf(std::string_view eventName) {
    for (const Shape& shape : kShapes)
        if (eventName == shape.name) return shape.fields;
    return {};
}

std::string BuildEventPayload(std::string_view eventName, const EventValues& v) {
    const auto fields = EventShapeOf(eventName);
    if (fields.empty()) return {};
    engine::Json out = engine::Json::object();
    for (const EventField field : fields) {
        switch (field) {
            case F::Name: out["event_name"] = std::string(eventName); break;
            case F::Reason: out["reason"] = v.reason; break;
            case F::ResponseMs: out["response_time"] = v.responseMs; break;
            case F::RetryCount: out["retry_count"] = v.retryCount; break;
            case F::Blank: out["extra"] = ""; break;
            case F::SongId: out["song_id"] = v.songId; break;
            case F::Level: out["level"] = v.level; break;
            case F::Unlock: out["unlock"] = v.unlock; break;
            case F::PlayType: out["play_type"] = v.playType; break;
            case F::Ids: out["content_ids"] = v.ids; break;
            case F::Context: out["context"] = engine::ToJsonValue(v.context); break;
            case F::PlayTime: out["play_time"] = v.playTime; break;
            case F::Url: out["url"] = v.url; break;
            case F::Attempt: out["attempt"] = v.attempt; break;
        }
    }
    return engine::DumpJson(out);
}

}  // namespace Melvaran::Qsm
