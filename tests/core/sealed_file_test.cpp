#include "core/sealed_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/program_folder.h"

namespace tornelle::test {
namespace {

// tests/data/sealed/known_answer.enc was written by sealed_file.py beside
// it (PyNaCl, from the documented format alone) with these values.
constexpr std::string_view KnownPassphrase = "とるねる Ｐａｓｓ 2026";
constexpr Nonce KnownNonce{0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x4b,
                           0x4c, 0x4d, 0x4e, 0x4f, 0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57};

std::string fixture(const char* name) {
    const std::filesystem::path path =
        std::filesystem::path(programFolder()) / "data" / "sealed" / name;
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Small limits: the tests derive many keys.
KeyDerivation quickDerivation() {
    KeyDerivation derivation = newKeyDerivation();
    derivation.opslimit = 1;
    derivation.memlimit = 8 * 1024;
    return derivation;
}

TEST(SealedFileTest, KnownAnswerFileOpensToItsBytesAndIsSealedByteForByte) {
    const std::string sealed = fixture("known_answer.enc");
    const std::string plain = fixture("known_answer.dat");
    ASSERT_EQ(sealed.size(), plain.size() + SealedOverhead);

    KeyDerivation derivation;
    ASSERT_EQ(readKeyDerivation(sealed, derivation), UnsealFailure::None);
    EXPECT_EQ(derivation.opslimit, 3u);
    EXPECT_EQ(derivation.memlimit, 64u * 1024 * 1024);
    for (std::size_t i = 0; i < SaltSize; ++i) EXPECT_EQ(derivation.salt[i], i);
    EXPECT_EQ(derivation.opslimit, KeyDerivation{}.opslimit);
    EXPECT_EQ(derivation.memlimit, KeyDerivation{}.memlimit);

    const auto key = SealKey::derive(KnownPassphrase, derivation);
    ASSERT_TRUE(key);
    std::string opened;
    ASSERT_EQ(key->open(sealed, opened), UnsealFailure::None);
    EXPECT_EQ(opened, plain);
    EXPECT_EQ(key->sealWithNonce(plain, KnownNonce), sealed);
}

TEST(SealedFileTest, EachSaveHasAFreshNonceAndOpensAgain) {
    const auto key = SealKey::derive("pass", quickDerivation());
    ASSERT_TRUE(key);
    for (const std::string& plain : {std::string(), std::string("\x83\x70\r\n", 4)}) {
        const std::string first = key->seal(plain), second = key->seal(plain);
        EXPECT_NE(first, second);
        for (const std::string& sealed : {first, second}) {
            std::string opened = "left over";
            ASSERT_EQ(key->open(sealed, opened), UnsealFailure::None);
            EXPECT_EQ(opened, plain);
        }
    }
}

TEST(SealedFileTest, AnotherPassphraseOrAnotherSaltDoesNotOpenIt) {
    const KeyDerivation derivation = quickDerivation();
    const auto key = SealKey::derive("right", derivation);
    const auto wrong = SealKey::derive("wrong", derivation);
    const auto otherSalt = SealKey::derive("right", quickDerivation());
    ASSERT_TRUE(key && wrong && otherSalt);
    const std::string sealed = key->seal("records");
    std::string opened;
    EXPECT_EQ(wrong->open(sealed, opened), UnsealFailure::Damaged);
    EXPECT_EQ(otherSalt->open(sealed, opened), UnsealFailure::Damaged);
    EXPECT_TRUE(opened.empty());
}

TEST(SealedFileTest, EveryFlippedByteIsRefusedAndSaysWhy) {
    const auto key = SealKey::derive("pass", quickDerivation());
    ASSERT_TRUE(key);
    const std::string sealed = key->seal("\"site\",\"id\",\"pw\"\r\n");
    for (std::size_t at = 0; at < sealed.size(); ++at) {
        std::string changed = sealed;
        changed[at] = static_cast<char>(changed[at] ^ 0xff);
        const UnsealFailure expected = at < 8    ? UnsealFailure::NotSealed
                                       : at == 8 ? UnsealFailure::LaterVersion
                                                 : UnsealFailure::Damaged;
        std::string opened;
        EXPECT_EQ(key->open(changed, opened), expected) << "byte " << at;
        EXPECT_TRUE(opened.empty()) << "byte " << at;
    }
}

TEST(SealedFileTest, EveryTruncationIsRefused) {
    const auto key = SealKey::derive("pass", quickDerivation());
    ASSERT_TRUE(key);
    const std::string sealed = key->seal("records");
    for (std::size_t size = 0; size < sealed.size(); ++size) {
        std::string opened;
        EXPECT_EQ(key->open(sealed.substr(0, size), opened),
                  size < SealedOverhead ? UnsealFailure::Truncated : UnsealFailure::Damaged)
            << size << " bytes";
        EXPECT_TRUE(opened.empty());
    }
}

std::string withLimits(std::string sealed, std::uint32_t opslimit, std::uint64_t memlimit) {
    for (int i = 0; i < 4; ++i) sealed[10 + i] = static_cast<char>(opslimit >> (8 * i));
    for (int i = 0; i < 8; ++i) sealed[14 + i] = static_cast<char>(memlimit >> (8 * i));
    return sealed;
}

TEST(SealedFileTest, LimitsOutOfBoundsAreNeverDerivedFrom) {
    const std::string sealed = fixture("known_answer.enc");
    // clang-format off
    struct { std::uint32_t opslimit; std::uint64_t memlimit; UnsealFailure read; } const cases[] = {
        {3,               64u << 20,        UnsealFailure::None},
        {1,               8192,             UnsealFailure::None},
        {MaxOpslimit,     MaxMemlimit,      UnsealFailure::None},
        {0,               64u << 20,        UnsealFailure::Damaged},
        {MaxOpslimit + 1, 64u << 20,        UnsealFailure::Damaged},
        {3 | 1u << 24,    64u << 20,        UnsealFailure::Damaged},
        {3,               8191,             UnsealFailure::Damaged},
        {3,               MaxMemlimit + 1,  UnsealFailure::Damaged},
        {3,               64ULL << 50,      UnsealFailure::Damaged},
    };
    // clang-format on
    for (const auto& c : cases) {
        KeyDerivation derivation;
        EXPECT_EQ(readKeyDerivation(withLimits(sealed, c.opslimit, c.memlimit), derivation), c.read)
            << c.opslimit << " " << c.memlimit;
        KeyDerivation asked;
        asked.opslimit = c.opslimit;
        asked.memlimit = c.memlimit;
        if (c.read != UnsealFailure::None) {
            EXPECT_FALSE(SealKey::derive("pass", asked));
        }
    }
}

TEST(SealedFileTest, AFileOfALaterVersionOrAnotherKindIsToldApart) {
    std::string later = fixture("known_answer.enc");
    later[8] = 2;
    KeyDerivation derivation;
    EXPECT_EQ(readKeyDerivation(later, derivation), UnsealFailure::LaterVersion);
    EXPECT_EQ(readKeyDerivation(later.substr(0, 9), derivation), UnsealFailure::LaterVersion);
    EXPECT_EQ(readKeyDerivation(fixture("known_answer.dat"), derivation), UnsealFailure::NotSealed);
    EXPECT_EQ(readKeyDerivation("TORN", derivation), UnsealFailure::Truncated);
}

}  // namespace
}  // namespace tornelle::test
