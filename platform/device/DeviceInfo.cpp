/*
 * Keeps a random per-install id in PlayerPrefs and works out the memory size from two sysconf
 * values.
 */
#include "platform/device/DeviceInfo.h"

#include <unistd.h>

#include <array>
#include <cstdint>
#include <random>

#include "engine/PlayerPrefs.h"

namespace platform {
namespace {

bool LooksLikeId(const std::string& id) {
    // Must accept exactly what MakeId writes, or the id would be replaced on every call.
    if (id.size() != 32) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string MakeId() {
    // Not the game's random source: that one is seeded for repeatable runs, and two installs
    // must not share an id.
    std::random_device device;
    static constexpr std::array<char, 16> kHex{'0', '1', '2', '3', '4', '5', '6', '7',
                                               '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    std::string id;
    id.reserve(32);
    for (int word = 0; word < 4; ++word) {
        std::uint32_t bits = device();
        for (int nibble = 0; nibble < 8; ++nibble) {
            // Lowest four bits first, so 0x1234abcd becomes "dcba4321"; four words of eight digits
            // give the 32.
            id.push_back(kHex[bits & 0xF]);
            bits >>= 4;
        }
    }
    return id;
}

}  // namespace

std::string DeviceUniqueIdentifier() {
    std::string id = engine::PlayerPrefs::GetString(kDeviceIdKey);
    // A missing or malformed stored value falls through and is overwritten with a new id.
    if (LooksLikeId(id)) return id;
    id = MakeId();
    engine::PlayerPrefs::SetString(kDeviceIdKey, id);
    return id;
}

int SystemMemorySizeMB() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    // Widened before multiplying so the byte count fits where long has 32 bits: 4194304 pages of
    // 4096 bytes give 16384 MB.
    const long long mb = static_cast<long long>(pages) * pageSize / (1024 * 1024);
    return mb > 0x7fffffff ? 0x7fffffff : static_cast<int>(mb);
}

}  // namespace platform
