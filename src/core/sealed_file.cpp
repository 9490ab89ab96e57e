#include "core/sealed_file.h"

#include <sodium.h>

#include <cstring>
#include <new>

namespace tornelle {
namespace {

constexpr std::string_view Magic = "TORNELLE";
constexpr unsigned char FormatVersion = 1;
constexpr unsigned char Argon2id13 = 1;

// Where the header's fields start.
constexpr std::size_t VersionAt = 8, DerivationAt = 9, OpslimitAt = 10, MemlimitAt = 14,
                      SaltAt = 22, NonceAt = 38;

static_assert(NonceAt + NonceSize == SealedHeaderSize);
static_assert(SaltSize == crypto_pwhash_SALTBYTES);
static_assert(NonceSize == crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
static_assert(SealKeySize == crypto_aead_xchacha20poly1305_ietf_KEYBYTES);
static_assert(SealedTagSize == crypto_aead_xchacha20poly1305_ietf_ABYTES);

// libsodium picks its fastest code for the processor here; the calls
// below are safe only after it.
bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

const unsigned char* bytesOf(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

std::uint64_t readLittleEndian(std::string_view bytes, std::size_t at, std::size_t width) {
    std::uint64_t value = 0;
    for (std::size_t i = width; i-- > 0;)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

void writeLittleEndian(std::string& out, std::uint64_t value, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i, value >>= 8) out += static_cast<char>(value & 0xff);
}

bool withinLimits(const KeyDerivation& d) {
    return d.opslimit >= crypto_pwhash_argon2id_OPSLIMIT_MIN && d.opslimit <= MaxOpslimit &&
           d.memlimit >= crypto_pwhash_argon2id_MEMLIMIT_MIN && d.memlimit <= MaxMemlimit;
}

std::string header(const KeyDerivation& d, const Nonce& nonce) {
    std::string out(Magic);
    out += static_cast<char>(FormatVersion);
    out += static_cast<char>(Argon2id13);
    writeLittleEndian(out, d.opslimit, 4);
    writeLittleEndian(out, d.memlimit, 8);
    out.append(reinterpret_cast<const char*>(d.salt.data()), d.salt.size());
    out.append(reinterpret_cast<const char*>(nonce.data()), nonce.size());
    return out;
}

// Lets the key be read only for the length of one call.
class KeyReading {
  public:
    explicit KeyReading(unsigned char* key) : key_(key) { sodium_mprotect_readonly(key_); }
    ~KeyReading() { sodium_mprotect_noaccess(key_); }
    KeyReading(const KeyReading&) = delete;
    KeyReading& operator=(const KeyReading&) = delete;

  private:
    unsigned char* key_;
};

}  // namespace

KeyDerivation newKeyDerivation() {
    KeyDerivation derivation;
    if (sodiumReady()) randombytes_buf(derivation.salt.data(), derivation.salt.size());
    return derivation;
}

UnsealFailure readKeyDerivation(std::string_view sealed, KeyDerivation& derivation) {
    if (!sealed.starts_with(Magic)) {
        // A file cut inside the magic (or to nothing) is still taken for
        // ours: it has our name.
        const bool cutMagic = sealed.size() < Magic.size() && Magic.starts_with(sealed);
        return cutMagic ? UnsealFailure::Truncated : UnsealFailure::NotSealed;
    }
    if (sealed.size() > VersionAt && static_cast<unsigned char>(sealed[VersionAt]) > FormatVersion)
        return UnsealFailure::LaterVersion;
    if (sealed.size() < SealedOverhead) return UnsealFailure::Truncated;
    if (static_cast<unsigned char>(sealed[VersionAt]) != FormatVersion ||
        static_cast<unsigned char>(sealed[DerivationAt]) != Argon2id13)
        return UnsealFailure::Damaged;
    KeyDerivation read;
    read.opslimit = static_cast<std::uint32_t>(readLittleEndian(sealed, OpslimitAt, 4));
    read.memlimit = readLittleEndian(sealed, MemlimitAt, 8);
    std::memcpy(read.salt.data(), sealed.data() + SaltAt, SaltSize);
    if (!withinLimits(read)) return UnsealFailure::Damaged;
    derivation = read;
    return UnsealFailure::None;
}

std::unique_ptr<SealKey> SealKey::derive(std::string_view passphrase,
                                         const KeyDerivation& derivation) {
    if (!sodiumReady() || !withinLimits(derivation)) return nullptr;
    auto* key = static_cast<unsigned char*>(sodium_malloc(SealKeySize));
    if (!key) return nullptr;
    if (crypto_pwhash(key, SealKeySize, passphrase.data(), passphrase.size(),
                      derivation.salt.data(), derivation.opslimit,
                      static_cast<std::size_t>(derivation.memlimit),
                      crypto_pwhash_ALG_ARGON2ID13) != 0) {
        sodium_free(key);
        return nullptr;
    }
    sodium_mprotect_noaccess(key);
    return std::unique_ptr<SealKey>(new SealKey(key, derivation));
}

SealKey::SealKey(unsigned char* key, const KeyDerivation& derivation)
    : key_(key), derivation_(derivation) {}

SealKey::~SealKey() {
    sodium_free(key_);  // wipes it first
}

std::string SealKey::seal(std::string_view plain) const {
    Nonce nonce;
    randombytes_buf(nonce.data(), nonce.size());
    return sealWithNonce(plain, nonce);
}

std::string SealKey::sealWithNonce(std::string_view plain, const Nonce& nonce) const {
    std::string out = header(derivation_, nonce);
    out.resize(SealedHeaderSize + plain.size() + SealedTagSize);
    auto* cipher = reinterpret_cast<unsigned char*>(out.data()) + SealedHeaderSize;
    unsigned long long length = 0;
    const KeyReading reading(key_);
    crypto_aead_xchacha20poly1305_ietf_encrypt(cipher, &length, bytesOf(plain), plain.size(),
                                               bytesOf(out), SealedHeaderSize, nullptr,
                                               nonce.data(), key_);
    return out;
}

UnsealFailure SealKey::open(std::string_view sealed, std::string& plain) const {
    KeyDerivation derivation;
    const UnsealFailure failure = readKeyDerivation(sealed, derivation);
    if (failure != UnsealFailure::None) return failure;
    if (!(derivation == derivation_)) return UnsealFailure::Damaged;
    const std::string_view cipher = sealed.substr(SealedHeaderSize);
    try {
        plain.resize(cipher.size() - SealedTagSize);
    } catch (const std::bad_alloc&) {
        return UnsealFailure::OutOfMemory;
    }
    unsigned long long length = 0;
    const KeyReading reading(key_);
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(
            reinterpret_cast<unsigned char*>(plain.data()), &length, nullptr, bytesOf(cipher),
            cipher.size(), bytesOf(sealed), SealedHeaderSize,
            bytesOf(sealed.substr(NonceAt, NonceSize)), key_) != 0) {
        plain.clear();
        return UnsealFailure::Damaged;
    }
    return UnsealFailure::None;
}

SecretBytes::SecretBytes(std::size_t size)
    : data_(sodiumReady() ? static_cast<char*>(sodium_malloc(size == 0 ? 1 : size)) : nullptr),
      size_(data_ ? size : 0) {}

SecretBytes::~SecretBytes() {
    if (data_) sodium_free(data_);
}

std::unique_ptr<SecretBytes> secretCopy(std::string_view bytes) {
    auto secret = std::make_unique<SecretBytes>(bytes.size());
    if (!secret->valid()) return nullptr;
    std::memcpy(secret->data(), bytes.data(), bytes.size());
    return secret;
}

}  // namespace tornelle
