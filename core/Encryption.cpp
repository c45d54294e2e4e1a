/*
 * Turns text into encrypted Base64 and back on top of OpenSSL's EVP interface. Sealing derives a
 * Cipher from the key text, passes the bytes through Run and ends in ToBase64; opening starts with
 * FromBase64 and goes through Run in the other direction. Run and the decoding helper hand
 * failures back as a Transform with an error text, and the text-level methods log that text and
 * return an empty string. The checksum pair puts a digest in front of the plain text before
 * sealing and compares it after opening.
 */
#include "core/Encryption.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/Debug.h"

namespace Melvaran::Utils {
namespace {

std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Takes the oldest entry of OpenSSL's per-thread error queue as the reason; with an empty queue
// the message is just the step name. The rest of the queue is cleared so that a later failure
// can't report a stale reason.
std::string OpenSslError(const char* step) {
    std::string message = std::string(step) + " failed";
    if (const unsigned long code = ERR_get_error(); code != 0) {
        char buffer[256];
        ERR_error_string_n(code, buffer, sizeof buffer);
        message += ": ";
        message += buffer;
    }
    ERR_clear_error();
    return message;
}

// Lets unique_ptr free the context on each of Run's early returns.
struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

Encryption::Transform Run(std::span<const std::uint8_t> input, const Encryption::Cipher& cipher, bool encrypt) {
    Encryption::Transform out;
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> context(EVP_CIPHER_CTX_new());
    if (!context) {
        out.error = OpenSslError("Cipher set-up");
        return out;
    }
    if (EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, cipher.key.data(), cipher.iv.data(),
                          encrypt ? 1 : 0) != 1) {
        out.error = OpenSslError("Cipher set-up");
        return out;
    }
    // EVP takes and reports lengths as int, so this check has to come before the cast below; the
    // margin leaves room for the padding.
    if (input.size() > static_cast<std::size_t>(INT32_MAX) - 32) {
        out.error = "Input too large";
        return out;
    }
    // PKCS#7 is OpenSSL's default padding for block modes.
    std::string buffer(input.size() + 16, '\0');
    auto* data = reinterpret_cast<unsigned char*>(buffer.data());
    int written = 0;
    int tail = 0;
    // The second call writes where the first one stopped. When encrypting it adds the padded last
    // block; when decrypting it checks and strips the padding. Empty cipher text has no last block
    // to check, so decrypting it fails here.
    if (EVP_CipherUpdate(context.get(), data, &written, input.data(), static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), data + written, &tail) != 1) {
        out.error = OpenSslError(encrypt ? "Encryption" : "Decryption (bad key or padding)");
        return out;
    }
    // The buffer was one block larger than the input, so it is cut to what was written: 20 bytes
    // encrypt to 16 + 16 = 32 out of 36.
    buffer.resize(static_cast<std::size_t>(written + tail));
    out.ok = true;
    out.bytes = std::move(buffer);
    return out;
}

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of kBase64: 'a' gives 26 and '/' gives 63. '=' gives -1 like other foreign
// characters, so the caller must handle padding first.
int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool IsBase64Space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string HexUpper(const unsigned char* bytes, std::size_t size) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        out.push_back(kHex[bytes[i] >> 4]);
        out.push_back(kHex[bytes[i] & 0xF]);
    }
    return out;
}

// Base64 decode then decrypt; the error text says which step failed.
Encryption::Transform DecodeAndDecrypt(std::string_view text, std::string_view key) {
    std::optional<std::string> raw = Encryption::FromBase64(text);
    if (!raw) {
        Encryption::Transform out;
        out.error = "The input is not a valid Base64 text";
        return out;
    }
    // The span borrows raw's storage, so raw has to stay alive until Decrypt returns.
    return Encryption::Decrypt(AsBytes(*raw), Encryption::GetRijndaelManaged(key));
}

}  // namespace

Encryption::Cipher Encryption::GetRijndaelManaged(std::string_view key) {
    Cipher cipher;
    // Cipher starts out zeroed, so a short copy is already the padding: "abc" sets three bytes and
    // leaves thirteen at zero.
    const std::size_t used = std::min<std::size_t>(key.size(), cipher.key.size());
    std::copy_n(reinterpret_cast<const std::uint8_t*>(key.data()), used, cipher.key.begin());
    cipher.iv = cipher.key;
    return cipher;
}

Encryption::Transform Encryption::Encrypt(std::span<const std::uint8_t> bytes, const Cipher& cipher) {
    return Run(bytes, cipher, true);
}

Encryption::Transform Encryption::Decrypt(std::span<const std::uint8_t> bytes, const Cipher& cipher) {
    return Run(bytes, cipher, false);
}

std::string Encryption::Encrypt(std::string_view text, std::string_view key, const ResultCallback& result) {
    return Encrypt(AsBytes(text), key, result);
}

std::string Encryption::Encrypt(std::span<const std::uint8_t> bytes, std::string_view key, const ResultCallback&) {
    Transform sealed = Encrypt(bytes, GetRijndaelManaged(key));
    if (!sealed) {
        engine::Debug::LogWarning("Encode Exception: " + sealed.error);
        return {};
    }
    return ToBase64(sealed.bytes);
}

std::string Encryption::Decrypt(std::string_view text, std::string_view key, const ResultCallback& result) {
    Transform opened = DecodeAndDecrypt(text, key);
    if (!opened) {
        engine::Debug::LogWarning("Decode Exception: " + opened.error);
        if (result) result(false);
        return {};
    }
    // Reported only now, once the text is really out: a caller must never see success and then
    // failure for one call.
    if (result) result(true);
    // A member of a local object is not moved implicitly; std::move spares a copy of the text.
    return std::move(opened.bytes);
}

std::string Encryption::EncryptNetworkMessage(std::string_view text, std::string_view key) {
    return Encrypt(text, key);
}

std::string Encryption::DecryptNetworkMessage(std::string_view text, std::string_view key) {
    Transform opened = DecodeAndDecrypt(text, key);
    if (!opened) {
        engine::Debug::LogError("Decode Exception:" + opened.error);
        return {};
    }
    return std::move(opened.bytes);
}

std::string Encryption::GetMD5Hash(std::string_view text) { return GetMD5Hash(AsBytes(text)); }

std::string Encryption::GetMD5Hash(std::span<const std::uint8_t> bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_md5(), nullptr) != 1) {
        // Only a broken OpenSSL set-up gets here; an empty digest never matches a stored one.
        engine::Debug::LogError(OpenSslError("MD5"));
        return {};
    }
    return HexUpper(digest, size);
}

std::string Encryption::EncryptWithChecksum(std::string_view text, std::string_view key) {
    std::string sealed = GetMD5Hash(text);
    sealed += ',';
    sealed += text;
    return Encrypt(std::string_view(sealed), key);
}

bool Encryption::DecryptWithChecksum(std::string_view text, std::string_view key, std::optional<std::string>& result) {
    result.reset();
    const std::string opened = Decrypt(text, key);
    // The digest is hexadecimal, so the first comma is the separator and later ones belong to the
    // text: "<digest>,a,b" yields the body "a,b". A failed Decrypt gives an empty string, which
    // has no comma and is refused below.
    const std::size_t comma = opened.find(',');
    // A leading comma is refused because GetMD5Hash returns an empty string on failure, and that
    // would match an empty digest.
    if (comma == std::string::npos || comma == 0) return false;
    std::string body = opened.substr(comma + 1);
    if (opened.compare(0, comma, GetMD5Hash(body)) != 0) return false;
    result = std::move(body);
    return true;
}

std::string Encryption::ToBase64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Three bytes become four 6-bit digits: "abc" is 24, 22, 9, 35 and gives "YWJj". The uint8_t
    // casts keep bytes from 0x80 up from being sign-extended into the higher bits.
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t n = (std::uint32_t(std::uint8_t(bytes[i])) << 16) |
                                (std::uint32_t(std::uint8_t(bytes[i + 1])) << 8) | std::uint8_t(bytes[i + 2]);
        out.push_back(kBase64[(n >> 18) & 63]);
        out.push_back(kBase64[(n >> 12) & 63]);
        out.push_back(kBase64[(n >> 6) & 63]);
        out.push_back(kBase64[n & 63]);
    }
    const std::size_t left = bytes.size() - i;
    // One or two leftover bytes are filled up with zero bits and '=': "a" gives "YQ==" and "ab"
    // gives "YWI=".
    if (left > 0) {
        std::uint32_t n = std::uint32_t(std::uint8_t(bytes[i])) << 16;
        if (left == 2) n |= std::uint32_t(std::uint8_t(bytes[i + 1])) << 8;
        out.push_back(kBase64[(n >> 18) & 63]);
        out.push_back(kBase64[(n >> 12) & 63]);
        out.push_back(left == 2 ? kBase64[(n >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

std::optional<std::string> Encryption::FromBase64(std::string_view text) {
    std::string digits;
    digits.reserve(text.size());
    for (char c : text)
        if (!IsBase64Space(c)) digits.push_back(c);
    // Counted after the whitespace is gone, so line breaks don't matter. Empty text passes and
    // decodes to an empty string, not nullopt.
    if (digits.size() % 4 != 0) return std::nullopt;

    std::string out;
    out.reserve(digits.size() / 4 * 3);
    for (std::size_t i = 0; i < digits.size(); i += 4) {
        const bool last = i + 4 == digits.size();
        int padding = 0;
        std::uint32_t n = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = digits[i + k];
            int value = 0;
            if (c == '=') {
                // '=' only at the end of the last group, and at most two of them.
                if (!last || k < 2) return std::nullopt;
                ++padding;
            } else {
                if (padding > 0) return std::nullopt;
                value = Base64Value(c);
                if (value < 0) return std::nullopt;
            }
            // Padding shifts in six zero bits, so the bytes sit at the same positions in n
            // whatever the padding.
            n = (n << 6) | static_cast<std::uint32_t>(value);
        }
        // Each '=' drops one output byte: "YQ==" makes n 0x610000 and only 0x61, "a", is written,
        // while "YWI=" writes two bytes.
        out.push_back(static_cast<char>((n >> 16) & 0xFF));
        if (padding < 2) out.push_back(static_cast<char>((n >> 8) & 0xFF));
        if (padding < 1) out.push_back(static_cast<char>(n & 0xFF));
    }
    return out;
}

}  // namespace Melvaran::Utils
