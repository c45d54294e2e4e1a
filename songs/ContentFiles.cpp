#include "songs/ContentFiles.h"

#include "contentsdk/QsmSDK.h"

namespace {

// The content SDK's front as it is. While the SDK cannot be reached (during shutdown its single
// instance reads as gone) a request fails at once, so a waiting loader never hangs.
class SdkFiles final : public ContentFiles {
public:
    void GetFileMp3(const std::string& songID, Fail onFail, Success onSuccess) override {
        if (auto* sdk = Melvaran::Qsm::SingletonQsm<Melvaran::Qsm::QsmSDK>::Instance()) {
            sdk->GetFileMp3(songID, std::move(onFail), std::move(onSuccess));
        } else if (onFail) {
            onFail(kNotAvailable);
        }
    }
    void GetFileMidi(const std::string& songID, Fail onFail, Success onSuccess) override {
        if (auto* sdk = Melvaran::Qsm::SingletonQsm<Melvaran::Qsm::QsmSDK>::Instance()) {
            sdk->GetFileMidi(songID, std::move(onFail), std::move(onSuccess));
        } else if (onFail) {
            onFail(kNotAvailable);
        }
    }
};

}  // namespace

ContentFiles& ContentFiles::InUse() {
    static SdkFiles sdk;
    return current != nullptr ? *current : sdk;
}
