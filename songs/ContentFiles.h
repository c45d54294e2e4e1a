// songs/ContentFiles.h — how the song loader asks the content SDK for a song's two files.
//
// The loader calls the content SDK's front (QsmSDK::GetFileMp3 / GetFileMidi, through its single
// instance) by default. `ContentFiles::current` replaces that front with another implementation of
// the same two calls — tests put a scripted one here to play the service's answers.
//
// Contract, the same as the SDK's own: for each request exactly one of the two callbacks fires, on
// the main thread; `onSuccess` gets the download result and the local path of the file, `onFail` a
// fixed text saying why not. A newer request of a kind may supersede an older one (whose callbacks
// then never fire).
#pragma once

#include <functional>
#include <string>

#include "contentsdk/ExtraInfoDownload.h"

class ContentFiles {
public:
    using Fail = std::function<void(const std::string& text)>;
    using Success = std::function<void(const Melvaran::Qsm::ExtraInfoDownload& result, const std::string& path)>;

    // What a request gets when no content SDK can be reached at all.
    static constexpr const char* kNotAvailable = "The content service is not available";

    virtual ~ContentFiles() = default;
    virtual void GetFileMp3(const std::string& songID, Fail onFail, Success onSuccess) = 0;
    virtual void GetFileMidi(const std::string& songID, Fail onFail, Success onSuccess) = 0;

    // A replacement for the content SDK's front (not owned); null: the SDK itself.
    static inline ContentFiles* current = nullptr;
    // `current`, or an adapter over the SDK's single instance.
    static ContentFiles& InUse();
};
