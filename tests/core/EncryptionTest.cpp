// The saved-text cipher against reference vectors from the openssl command line, its key rules,
// padding, MD5 digests, Base64 and the checksum form.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/Encryption.h"
#include "tests/core/LogLines.h"

using gatebeat::test::LogLines;
using Melvaran::Utils::Encryption;

namespace {

// Checks the cipher against stored reference vectors, then its key handling, padding, failure
// reports, MD5 digests, checksum form and Base64 rules. The layers build on one another: Encrypt
// turns text into Base64 of whole 16-byte blocks, and EncryptWithChecksum seals a digest, a comma
// and the text through it. Going back, each layer can refuse its input, and the tests cover how
// that is reported: by callback, log line, empty text or empty optional.
struct Vector {
    std::string key, plain, cipher;
};

// tests/fixtures/cipher/vectors.tsv, made by make_vectors.sh beside it.
std::vector<Vector> LoadVectors() {
    // Binary mode keeps the bytes as stored, with no line-end translation on any platform.
    std::ifstream in(std::string(GATEBEAT_FIXTURES_DIR) + "/cipher/vectors.tsv", std::ios::binary);
    std::vector<Vector> out;
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t a = line.find('\t');
        // If there is no first tab, a + 1 wraps round to 0 and the search starts over from the
        // beginning; the check below then drops the line because of a.
        const std::size_t b = line.find('\t', a + 1);
        if (a == std::string::npos || b == std::string::npos) continue;
        // For a line holding k, tab, p, tab, c the tabs are at 1 and 3, so the parts are substr(0,
        // 1), substr(2, 1) and substr(4).
        out.push_back({line.substr(0, a), line.substr(a + 1, b - a - 1), line.substr(b + 1)});
    }
    return out;
}

TEST(EncryptionTest, MatchesTheOpensslCommandLineBothWays) {
    const std::vector<Vector> vectors = LoadVectors();
    // An unreadable file gives an empty list, and the loop would then pass without testing
    // anything.
    ASSERT_EQ(vectors.size(), 5u);
    for (const Vector& v : vectors) {
        SCOPED_TRACE("key '" + v.key + "', text '" + v.plain + "'");
        EXPECT_EQ(Encryption::Encrypt(v.plain, v.key), v.cipher);
        bool outcome = false;
        int calls = 0;
        // The callback must fire exactly once, so calls is counted apart from the outcome.
        EXPECT_EQ(Encryption::Decrypt(v.cipher, v.key, [&](bool ok) { outcome = ok; ++calls; }), v.plain);
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(outcome);
        EXPECT_EQ(Encryption::DecryptNetworkMessage(v.cipher, v.key), v.plain);
    }
}

TEST(EncryptionTest, KeyIsCutOrZeroPaddedToSixteenBytesAndDoublesAsTheIv) {
    // These 20 characters lose the last four, GHIJ, which leaves the same 16 bytes as the exact
    // key.
    const Encryption::Cipher longKey = Encryption::GetRijndaelManaged("0123456789abcdefGHIJ");
    const Encryption::Cipher exact = Encryption::GetRijndaelManaged("0123456789abcdef");
    EXPECT_EQ(longKey.key, exact.key);
    EXPECT_EQ(longKey.iv, longKey.key);

    const Encryption::Cipher shortKey = Encryption::GetRijndaelManaged("k3Y");
    const std::array<std::uint8_t, 16> expected{'k', '3', 'Y', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(shortKey.key, expected);
    EXPECT_EQ(shortKey.iv, expected);
    // A short key is not the same as the key with its zero bytes written out as text.
    EXPECT_NE(Encryption::Encrypt("x", "k3Y"), Encryption::Encrypt("x", "k3Y0"));
}

TEST(EncryptionTest, PkcsSevenPaddingAlwaysAddsBetweenOneAndSixteenBytes) {
    const Encryption::Cipher cipher = Encryption::GetRijndaelManaged("pad");
    for (std::size_t size : {0u, 1u, 15u, 16u, 17u, 31u, 32u}) {
        const std::string text(size, 'z');
        Encryption::Transform sealed =
            Encryption::Encrypt({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, cipher);
        ASSERT_TRUE(sealed) << size;
        // A full block is added when the text already ends on a block boundary: 15 bytes become
        // 16, while 16 and 17 both become 32.
        EXPECT_EQ(sealed.bytes.size(), (size / 16 + 1) * 16) << size;
        Encryption::Transform opened = Encryption::Decrypt(
            {reinterpret_cast<const std::uint8_t*>(sealed.bytes.data()), sealed.bytes.size()}, cipher);
        ASSERT_TRUE(opened) << size;
        EXPECT_EQ(opened.bytes, text);
    }
}

TEST(EncryptionTest, FailedDecryptionsReportFalseOnceAndGiveTheEmptyText) {
    const std::string sealed = Encryption::Encrypt("a saved record", "right key");
    struct Case {
        const char* what;
        std::string input;
        std::string key;
    };
    // The 14-character record seals to one 16-byte block, which is 24 Base64 characters. Cutting
    // four leaves 20, which decode to 15 bytes, so the truncated case fails for its length and not
    // for its alphabet.
    const std::vector<Case> cases = {
        {"not Base64", "this is plain text!", "right key"},
        {"Base64 of the wrong length", "QUJD", "right key"},  // 3 bytes: not whole blocks
        {"bad padding under the wrong key", sealed, "wrong key"},
        {"truncated", sealed.substr(0, sealed.size() - 4), "right key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogLines log;
        std::vector<bool> outcomes;
        EXPECT_EQ(Encryption::Decrypt(c.input, c.key, [&](bool ok) { outcomes.push_back(ok); }), "");
        // Comparing the whole list checks both the value and that the callback came only once.
        EXPECT_EQ(outcomes, std::vector<bool>{false});
        EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Decode Exception: "));
        // Decode failures are logged, and the key must not appear in any of those lines.
        for (const auto& e : log.entries()) EXPECT_EQ(e.message.find("right key"), std::string::npos);
    }
    LogLines log;
    EXPECT_EQ(Encryption::DecryptNetworkMessage("%%%", "k"), "");
    // This variant has no callback and logs its failure as an error, where Decrypt logs a warning.
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Decode Exception:"));
}

TEST(EncryptionTest, Md5IsThirtyTwoUpperCaseHexDigits) {
    EXPECT_EQ(Encryption::GetMD5Hash(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(Encryption::GetMD5Hash("The quick brown fox jumps over the lazy dog"), "9E107D9D372BB6826BD81D3542A419D6");
    const std::vector<std::uint8_t> bytes{0x00, 0xFF};
    // The byte overload takes its length from the span, so the leading zero byte does not end the
    // input.
    EXPECT_EQ(Encryption::GetMD5Hash(std::span<const std::uint8_t>(bytes)).size(), 32u);
}

TEST(EncryptionTest, ChecksumFormRoundTripsAndRefusesAMismatch) {
    std::optional<std::string> result;
    const std::string sealed = Encryption::EncryptWithChecksum("gems=120,balls=3", "key");
    EXPECT_TRUE(Encryption::DecryptWithChecksum(sealed, "key", result));
    // A digest holds only hex digits, so the first comma ends it and any later ones belong to the
    // text.
    EXPECT_EQ(result, "gems=120,balls=3");  // the text itself may hold commas

    LogLines log;  // the broken cases below log their decode failures
    // The lower-case row carries the correct digest of the empty text and is refused only for its
    // letter case, so digests are compared exactly.
    const std::vector<std::pair<const char*, std::string>> bad = {
        {"digest of another text", Encryption::Encrypt(Encryption::GetMD5Hash("gems=5") + ",gems=120", "key")},
        {"lower-case digest", Encryption::Encrypt("d41d8cd98f00b204e9800998ecf8427e,", "key")},
        {"empty digest", Encryption::Encrypt(",gems=120", "key")},
        {"no comma", Encryption::Encrypt("gems=120", "key")},
        {"wrong key", sealed},
        {"not Base64", "plain"},
    };
    for (const auto& [what, text] : bad) {
        SCOPED_TRACE(what);
        // Starts with a value so that the check below proves a failure clears it.
        result = "stale";
        EXPECT_FALSE(Encryption::DecryptWithChecksum(text, std::string(what) == "wrong key" ? "other" : "key", result));
        EXPECT_FALSE(result.has_value());
    }
    // The empty text has a digest too.
    EXPECT_TRUE(Encryption::DecryptWithChecksum(Encryption::EncryptWithChecksum("", "key"), "key", result));
    // An empty string in the optional means success with empty text; a failure leaves no value at
    // all.
    EXPECT_EQ(result, "");
}

TEST(EncryptionTest, Base64IsStandardWithPaddingAndStrict) {
    // The bytes fb ff split into the six-bit values 62, 63 and 60, which gives +/8 and covers both
    // special characters of the standard alphabet.
    const std::vector<std::pair<std::string, std::string>> table = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {std::string("\xfb\xff", 2), "+/8="},
    };
    for (const auto& [plain, coded] : table) {
        EXPECT_EQ(Encryption::ToBase64(plain), coded);
        EXPECT_EQ(Encryption::FromBase64(coded), plain);
    }
    EXPECT_EQ(Encryption::FromBase64("Zm9v\r\nYg=="), "foob");  // line breaks are skipped
    // Zm9 and Zg= are not whole groups of four, Z=== has too few bits for one byte, Zg==Zm9v goes
    // on after its padding, and Zm=v has padding inside a group. The - and _ belong to the
    // URL-safe alphabet, which is not accepted.
    for (const char* bad : {"Zm9", "Zm9v-g==", "Z===", "Zg==Zm9v", "Zm=v", "Zg=", "Zm9v_w=="})
        EXPECT_FALSE(Encryption::FromBase64(bad).has_value()) << bad;
}

}  // namespace
