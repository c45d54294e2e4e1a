// core/FileUtilities.h — whole-file helpers for the writable folder, and the optional encryption
// of saved text.
//
// Paths: with isAbsolute false a path is relative to the writable folder (Paths::persistentDataPath)
// and may name sub-folders ("cache/a.txt"), but never leaves it: an absolute path, a ".." segment
// or a NUL byte is refused (logged as a warning, and the call answers as for a missing file). With
// isAbsolute true the path is used as given. Files are written whole, to a temporary name renamed
// into place, so a file is either its old or its new contents.
//
// Saved text: EncodeData/DecodeData use the text cipher (Encryption.h) with the game key while
// IS_ENCYPT_GAME is set. The key is a secret: a build setting (GATEBEAT_KEY_CIPHER, default empty)
// or set at run time with SetEncyptGameKey; it is never logged.
//
// Main thread only, except SaveFileOtherThread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Melvaran::Utils {

class FileUtilities {
public:
    FileUtilities() = delete;

    static inline bool IS_ENCYPT_GAME = true;

    // The game key for saved text (a secret).
    static const std::string& ENCYPT_GAME_KEY();
    static void SetEncyptGameKey(std::string key);

    // Encrypted with the game key while IS_ENCYPT_GAME, else unchanged.
    static std::string EncodeData(std::string_view text);
    // Decrypted with the game key while IS_ENCYPT_GAME; the input itself when it does not decrypt
    // (text saved before encryption was switched on reads as it was).
    static std::string DecodeData(std::string_view text);

    static std::string GetWritableFolder();
    // Writable folder + "/" + relative (not checked; the file calls below check).
    static std::string GetWritablePath(std::string_view relative);
    // Creates writable folder + "/" + folder (and parents) when missing. False when refused or
    // when it could not be made.
    static bool CreateDirectory(std::string_view folder);

    // The file's bytes; nullopt for an empty or refused path, a missing or unreadable file.
    static std::optional<std::string> LoadFile(std::string_view path, bool isAbsolute = false);
    // Full paths of the regular files directly in the folder, sorted; nullopt for an empty or
    // refused path or a missing folder.
    static std::optional<std::vector<std::string>> GetFiles(std::string_view directory, bool isAbsolute = false);
    // Creates the file's folder when missing, then tells whether the file exists. False for an
    // empty or refused path.
    static bool IsFileExist(std::string_view path, bool isAbsolute = false);
    // Creates the folder when missing and writes the bytes (replacing the file); the full path, or
    // nullopt for an empty or refused path or a failed write (logged). isSaveResource is unused.
    static std::optional<std::string> SaveFile(std::string_view bytes, std::string_view path, bool isAbsolute = false,
                                               bool isSaveResource = false);
    // The same for an absolute path, from any thread (reads no game settings and no engine state).
    static std::optional<std::string> SaveFileOtherThread(std::string_view bytes, std::string_view absolutePath);
    // True when the file existed and is gone now.
    static bool DeleteFile(std::string_view path, bool isAbsolute = false);
};

}  // namespace Melvaran::Utils
