// songs/ContentFiles.h — how the song loader asks the content SDK for a song's two files.
//
// The loader is below the content SDK in the build, so it talks to it through this small
// interface; the content SDK's side sets `ContentFiles::current` to an adapter over its front
// (QsmSDK::GetFileMp3 / GetFileMidi) when it starts, and back to null when it goes.
//
// Contract of an implementation, the same as the SDK's own: for each request exactly one of the two
// callbacks fires, on the main thread; `onSuccess` gets the local path of the file, `onFail` a
// fixed text saying why not. A newer request of a kind may supersede an older one (whose callbacks
// then never fire).
//
// While nothing is plugged in, the loader fails both requests at once with kNotAvailable, which
// the player sees as a connection error: a song of the content service cannot be fetched.
#pragma once

#include <functional>
#include <string>

class ContentFiles {
public:
    using Fail = std::function<void(const std::string& text)>;
    using Success = std::function<void(const std::string& path)>;

    static constexpr const char* kNotAvailable = "The content service is not available";

    virtual ~ContentFiles() = default;
    virtual void GetFileMp3(const std::string& songID, Fail onFail, Success onSuccess) = 0;
    virtual void GetFileMidi(const std::string& songID, Fail onFail, Success onSuccess) = 0;

    // The implementation in use (not owned); null until the content SDK plugs itself in.
    static inline ContentFiles* current = nullptr;
};
