#include "password/argon2id.h"

#include <gcrypt.h>

#include <cstdlib>
#include <cstring>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

namespace tarv {

namespace {

constexpr unsigned long passes = 2;
constexpr unsigned long lanes = 1;
constexpr std::size_t memoryBytes = std::size_t{argon2idMemoryKiB} * 1024;

// The memory set aside for the hash's blocks, handed to libgcrypt when it
// asks for them. Only the one thread that encodes passwords uses libgcrypt.
struct Reserve {
    void* block = nullptr;
    bool lent = false;
};
Reserve reserve;

// Whole pages where the system has them, so that they can be given back.
void* newBlock() {
#if __has_include(<sys/mman.h>)
    void* block = ::mmap(nullptr, memoryBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return block == MAP_FAILED ? nullptr : block;
#else
    return std::malloc(memoryBytes);
#endif
}

bool isTheHashsBlocks(std::size_t bytes) { return bytes > memoryBytes / 2 && bytes <= memoryBytes; }

void* allocate(std::size_t bytes) {
    if (reserve.block && !reserve.lent && isTheHashsBlocks(bytes)) {
        reserve.lent = true;
        return reserve.block;
    }
    return std::malloc(bytes);
}

void release(void* memory) {
    if (memory && memory == reserve.block) {
        reserve.lent = false;
#if __has_include(<sys/mman.h>)
        // libgcrypt has wiped the blocks; the pages go back to the system
        // and the address space stays ours.
        ::madvise(memory, memoryBytes, MADV_DONTNEED);
#endif
        return;
    }
    std::free(memory);
}

void* reallocate(void* memory, std::size_t bytes) {
    if (memory && memory == reserve.block) return bytes <= memoryBytes ? memory : nullptr;
    return std::realloc(memory, bytes);
}

// libgcrypt keeps no secret in memory that needs locking here: the
// password and the key live in the caller's memory, which is wiped.
int neverSecure(const void*) { return 0; }

bool gcryptReady() {
    static const bool ready = [] {
        // Before any other call, so that every block libgcrypt allocates goes
        // through these functions.
        gcry_set_allocation_handler(allocate, allocate, neverSecure, reallocate, release);
        if (!gcry_check_version(GCRYPT_VERSION)) return false;
        gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
        gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
        return true;
    }();
    return ready;
}

}  // namespace

std::optional<std::array<std::uint8_t, 32>> argon2id(std::string_view password,
                                                     const std::array<std::uint8_t, 16>& salt) {
    if (!gcryptReady()) return std::nullopt;
    std::array<std::uint8_t, 32> key{};
    const unsigned long parameters[4] = {key.size(), passes, argon2idMemoryKiB, lanes};
    gcry_kdf_hd_t hash = nullptr;
    if (gcry_kdf_open(&hash, GCRY_KDF_ARGON2, GCRY_KDF_ARGON2ID, parameters, 4, password.data(),
                      password.size(), salt.data(), salt.size(), nullptr, 0, nullptr, 0) != 0)
        return std::nullopt;
    const bool done =
        gcry_kdf_compute(hash, nullptr) == 0 && gcry_kdf_final(hash, key.size(), key.data()) == 0;
    gcry_kdf_close(hash);
    if (!done) return std::nullopt;
    return key;
}

bool reserveArgon2idMemory() {
    if (!gcryptReady()) return false;
    if (!reserve.block) reserve.block = newBlock();
    return reserve.block != nullptr;
}

}  // namespace tarv
