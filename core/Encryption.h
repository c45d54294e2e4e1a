// core/Encryption.h — the text cipher of the saved-text format, its MD5 digests and Base64.
//
// Kept for compatibility with text already stored in this format, and for nothing else: the key
// doubles as the initialisation vector, so equal texts under one key give equal cipher texts, and
// the MD5 "checksum" only catches accidents, not tampering. Use nothing here for new secrets.
//
// The format:
// - AES-128-CBC with PKCS#7 padding. Key and IV are the same 16 bytes: the key text's UTF-8
//   bytes cut to 16, or padded with zero bytes up to 16 (the empty key is 16 zero bytes).
// - Cipher text travels as standard Base64 (A-Z a-z 0-9 + /, '=' padding). Decoding skips spaces,
//   tabs and line breaks and refuses anything else.
// - GetMD5Hash: 32 upper-case hexadecimal digits.
// - With checksum: the plain text is MD5(text) + "," + text before encryption.
//
// Keys are secrets: they are never logged and never part of an error message.
// Failures: Encrypt gives the empty text (and logs a warning); Decrypt gives the empty text, logs
// "Decode Exception: " + what failed as a warning and reports false to its callback. Decrypted
// bytes are returned as they are; a caller that needs valid UTF-8 checks it.
// Thread-safe (no shared state).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Melvaran::Utils {

class Encryption {
public:
    Encryption() = delete;

    // Called with the outcome of a Decrypt (exactly once when given).
    using ResultCallback = std::function<void(bool)>;

    // The cipher's settings: key and IV, both from the key text.
    struct Cipher {
        std::array<std::uint8_t, 16> key{};
        std::array<std::uint8_t, 16> iv{};
    };

    // Outcome of one whole-buffer transform.
    struct Transform {
        bool ok = false;
        std::string bytes;  // empty on failure
        std::string error;  // empty when ok; never holds the key
        explicit operator bool() const { return ok; }
    };

    static Cipher GetRijndaelManaged(std::string_view key);
    static Transform Encrypt(std::span<const std::uint8_t> bytes, const Cipher& cipher);
    static Transform Decrypt(std::span<const std::uint8_t> bytes, const Cipher& cipher);

    // The text's bytes encrypted, as Base64; "" on failure. The callback is accepted for symmetry
    // with Decrypt and never called.
    static std::string Encrypt(std::string_view text, std::string_view key, const ResultCallback& result = {});
    static std::string Encrypt(std::span<const std::uint8_t> bytes, std::string_view key,
                               const ResultCallback& result = {});
    // Base64 text decoded and decrypted; "" on failure (see above).
    static std::string Decrypt(std::string_view text, std::string_view key, const ResultCallback& result = {});

    // As Encrypt / Decrypt, for network messages; a failed decryption goes to the error log as
    // "Decode Exception:" + what failed.
    static std::string EncryptNetworkMessage(std::string_view text, std::string_view key);
    static std::string DecryptNetworkMessage(std::string_view text, std::string_view key);

    static std::string GetMD5Hash(std::string_view text);
    static std::string GetMD5Hash(std::span<const std::uint8_t> bytes);

    static std::string EncryptWithChecksum(std::string_view text, std::string_view key);
    // True, with result = the text, when the decrypted text is "<digest>,<text>" with a non-empty
    // digest equal to MD5(text); otherwise false and result is reset.
    static bool DecryptWithChecksum(std::string_view text, std::string_view key, std::optional<std::string>& result);

    // Standard Base64 with padding.
    static std::string ToBase64(std::string_view bytes);
    // nullopt when the text is not Base64 (see the format above).
    static std::optional<std::string> FromBase64(std::string_view text);
};

}  // namespace Melvaran::Utils
