#include "core/os_random.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace tornelle {
namespace {

std::uint32_t rotl(std::uint32_t v, int n) {
    return (v << n) | (v >> (32 - n));
}

void quarterRound(ChaChaBlock& s, int a, int b, int c, int d) {
    s[a] += s[b];
    s[d] = rotl(s[d] ^ s[a], 16);
    s[c] += s[d];
    s[b] = rotl(s[b] ^ s[c], 12);
    s[a] += s[b];
    s[d] = rotl(s[d] ^ s[a], 8);
    s[c] += s[d];
    s[b] = rotl(s[b] ^ s[c], 7);
}

// Fills the buffer from the kernel, riding out signals and short reads.
bool kernelBytes(void* buffer, std::size_t size) {
    auto* out = static_cast<unsigned char*>(buffer);
    std::size_t filled = 0;
    while (filled < size) {
        ssize_t got = getrandom(out + filled, size - filled, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        filled += static_cast<std::size_t>(got);
    }
    return true;
}

// For kernels without getrandom(2).
bool urandomBytes(void* buffer, std::size_t size) {
    int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    auto* out = static_cast<unsigned char*>(buffer);
    std::size_t filled = 0;
    while (filled < size) {
        ssize_t got = ::read(fd, out + filled, size - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        filled += static_cast<std::size_t>(got);
    }
    ::close(fd);
    return filled == size;
}

// Passwords from a generator without entropy could be guessed, so the program
// stops rather than hand them out.
void osEntropy(ChaChaKey& out) {
    if (kernelBytes(out.data(), sizeof out) || urandomBytes(out.data(), sizeof out)) return;
    std::abort();
}

void wipe(void* p, std::size_t n) {
    auto* v = static_cast<volatile unsigned char*>(p);
    while (n--) *v++ = 0;
}

}  // namespace

ChaChaBlock chacha20Block(const ChaChaKey& key, std::uint32_t counter, const ChaChaNonce& nonce) {
    ChaChaBlock input{0x61707865u, 0x3320646eu, 0x79622d32u, 0x6b206574u};
    for (std::size_t i = 0; i < key.size(); ++i) input[4 + i] = key[i];
    input[12] = counter;
    for (std::size_t i = 0; i < nonce.size(); ++i) input[13 + i] = nonce[i];

    ChaChaBlock s = input;
    for (int round = 0; round < 10; ++round) {
        quarterRound(s, 0, 4, 8, 12);
        quarterRound(s, 1, 5, 9, 13);
        quarterRound(s, 2, 6, 10, 14);
        quarterRound(s, 3, 7, 11, 15);
        quarterRound(s, 0, 5, 10, 15);
        quarterRound(s, 1, 6, 11, 12);
        quarterRound(s, 2, 7, 8, 13);
        quarterRound(s, 3, 4, 9, 14);
    }
    for (std::size_t i = 0; i < s.size(); ++i) s[i] += input[i];
    wipe(input.data(), sizeof input);
    return s;
}

OsRandomSource::OsRandomSource() {
    osEntropy(key_);
}

OsRandomSource::~OsRandomSource() {
    wipe(key_.data(), sizeof key_);
    wipe(block_.data(), sizeof block_);
}

// The 64-bit block counter fills the counter word and the first nonce word;
// the stream never comes near 2^64 blocks.
void OsRandomSource::refill() {
    block_ = chacha20Block(key_, static_cast<std::uint32_t>(counter_),
                           {static_cast<std::uint32_t>(counter_ >> 32), 0, 0});
    ++counter_;
    used_ = 0;
}

double OsRandomSource::next() {
    if (used_ + 2 > static_cast<int>(block_.size())) refill();
    std::uint64_t high = block_[static_cast<std::size_t>(used_)];
    std::uint64_t low = block_[static_cast<std::size_t>(used_) + 1];
    block_[static_cast<std::size_t>(used_)] = 0;
    block_[static_cast<std::size_t>(used_) + 1] = 0;
    used_ += 2;
    std::uint64_t bits = (high << 21) | (low >> 11);  // 53 bits
    return static_cast<double>(bits) * 0x1.0p-53;
}

// The new key is a block of the current stream that was never handed out,
// mixed with fresh kernel entropy and the clock reading.
void OsRandomSource::reseed(std::uint64_t clockReading) {
    ChaChaKey fresh{};
    osEntropy(fresh);
    ChaChaBlock base = chacha20Block(key_, static_cast<std::uint32_t>(counter_),
                                     {static_cast<std::uint32_t>(counter_ >> 32), 0, 0});
    for (std::size_t i = 0; i < key_.size(); ++i) key_[i] = base[i] ^ fresh[i];
    key_[0] ^= static_cast<std::uint32_t>(clockReading);
    key_[1] ^= static_cast<std::uint32_t>(clockReading >> 32);
    wipe(fresh.data(), sizeof fresh);
    wipe(base.data(), sizeof base);
    wipe(block_.data(), sizeof block_);
    counter_ = 0;
    used_ = static_cast<int>(block_.size());
}

}  // namespace tornelle
