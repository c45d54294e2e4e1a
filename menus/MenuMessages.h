// menus/MenuMessages.h — the one-line texts the home screen's message pop-up shows, shared by the
// home controller and its parts. ControllMenu keeps them under its own names (kOutOfGems...), which
// is where the other menus read them.
#pragma once

namespace menumessages {

inline constexpr const char* kOutOfGems = "Out of gems";
inline constexpr const char* kInternetError = "Internet connection error!";
// Shown once a run when the key-value store could not be opened for writing.
inline constexpr const char* kProgressNotSaved = "Progress cannot be saved!";
inline constexpr const char* kWatchAdsFailed = "Watch ads Failed!";
inline constexpr const char* kClaimFail = "Claim Fail!";
inline constexpr const char* kComingSoon = "Coming Soon";
inline constexpr const char* kImportFail = "Import song fail!";

}  // namespace menumessages
