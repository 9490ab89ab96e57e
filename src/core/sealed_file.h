// The sealed form of a file (data.enc, memo.enc, their backups and copies):
// the plain bytes encrypted under a key derived from the user's passphrase.
// docs/encrypted-file-format.md gives the layout for other tools; in short,
// little-endian:
//   0-7   "TORNELLE"            8  format version (1)
//   9     key derivation (1 = Argon2id v1.3)
//   10-13 opslimit (u32)        14-21 memlimit in bytes (u64)
//   22-37 salt                  38-61 nonce
//   62-   XChaCha20-Poly1305-IETF ciphertext and its 16-byte tag, with
//         bytes 0-61 as additional data.
// All of it is libsodium's; nothing here is cryptography of our own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tornelle {

inline constexpr std::size_t SealedHeaderSize = 62;
inline constexpr std::size_t SealedTagSize = 16;
// The smallest sealed file: a header and the tag of an empty plaintext.
inline constexpr std::size_t SealedOverhead = SealedHeaderSize + SealedTagSize;
inline constexpr std::size_t SaltSize = 16;
inline constexpr std::size_t NonceSize = 24;
inline constexpr std::size_t SealKeySize = 32;

using Salt = std::array<unsigned char, SaltSize>;
using Nonce = std::array<unsigned char, NonceSize>;

// How the key is derived from the passphrase: the header's bytes 10-37.
struct KeyDerivation {
    std::uint32_t opslimit = 3;
    std::uint64_t memlimit = 64ULL * 1024 * 1024;
    Salt salt{};

    friend bool operator==(const KeyDerivation&, const KeyDerivation&) = default;
};

// Limits a reader takes from a header. Beyond them a file is not derived
// from at all: a damaged opslimit or memlimit would otherwise make opening
// it take hours or all the memory there is.
inline constexpr std::uint32_t MaxOpslimit = 32;
inline constexpr std::uint64_t MaxMemlimit = 1024ULL * 1024 * 1024;

// Why a file's bytes did not open.
enum class UnsealFailure {
    None,
    NotSealed,     // does not start with "TORNELLE": not one of our files
    LaterVersion,  // a format version this program does not know
    Truncated,     // shorter than a header and a tag
    Damaged,       // the tag does not check: another passphrase, or changed bytes
    OutOfMemory,   // the key derivation or the plaintext found no memory
};

// The default limits with a fresh salt from the system's secure random
// source: what a newly set passphrase gets.
KeyDerivation newKeyDerivation();

// A derived key, held in libsodium's guarded memory (locked, with guard
// pages, no access but while it seals or opens) and wiped when it goes.
class SealKey {
  public:
    // `passphrase` is UTF-8 in Unicode NFC. No value when the derivation
    // finds no memory or its limits are out of bounds.
    static std::unique_ptr<SealKey> derive(std::string_view passphrase,
                                           const KeyDerivation& derivation);
    ~SealKey();
    SealKey(const SealKey&) = delete;
    SealKey& operator=(const SealKey&) = delete;

    const KeyDerivation& derivation() const { return derivation_; }

    // The sealed bytes of `plain` under a fresh random nonce.
    std::string seal(std::string_view plain) const;
    // The same with a given nonce: only the known-answer tests fix it.
    std::string sealWithNonce(std::string_view plain, const Nonce& nonce) const;
    // Opens a sealed file's bytes into `plain`. A file whose header names
    // another derivation (a salt or limits of its own) is Damaged for this
    // key: it was sealed under another passphrase or changed.
    UnsealFailure open(std::string_view sealed, std::string& plain) const;

  private:
    SealKey(unsigned char* key, const KeyDerivation& derivation);
    unsigned char* key_;
    KeyDerivation derivation_;
};

// Reads a sealed file's header: how its key is derived. The failure when
// the bytes are not one of our files, of a later version, cut short, or
// name limits a reader does not take (Damaged).
UnsealFailure readKeyDerivation(std::string_view sealed, KeyDerivation& derivation);

// A buffer for a passphrase in libsodium's guarded memory, wiped when it
// goes.
class SecretBytes {
  public:
    explicit SecretBytes(std::size_t size);
    ~SecretBytes();
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;

    // Empty when no memory could be had.
    bool valid() const { return data_ != nullptr; }
    char* data() { return data_; }
    std::string_view view() const { return {data_, size_}; }

  private:
    char* data_;
    std::size_t size_;
};

// A copy of the bytes in guarded memory; none when there is no memory.
std::unique_ptr<SecretBytes> secretCopy(std::string_view bytes);

}  // namespace tornelle
