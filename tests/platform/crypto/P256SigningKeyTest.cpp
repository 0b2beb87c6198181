#include "platform/crypto/P256SigningKey.h"

#include "platform/crypto/CryptoError.h"
#include "tests/platform/crypto/TestKeys.h"
#include "tests/support/Thrown.h"

#include <gtest/gtest.h>

using namespace bw::crypto;
using bw::test::makeTestKey;
using bw::test::TestKey;
using bw::test::verifiesES256;

namespace {

std::optional<CryptoError::Kind> failureOf(QByteArrayView pem) {
    return bw::test::thrownKind<CryptoError>([&] { P256SigningKey::fromPEM(pem); });
}

} // namespace

TEST(P256SigningKey, ShortComponentsArePaddedToThirtyTwoBytes) {
    // About one signature in 128 has an r or s below 2^248; sign until both cases show up.
    const QByteArray pem = makeTestKey(TestKey::p256Pkcs8);
    const P256SigningKey key = P256SigningKey::fromPEM(pem);
    int padded = 0;
    for (int i = 0; i < 2000 && padded < 2; ++i) {
        const QByteArray message = QByteArray::number(i);
        const QByteArray signature = key.sign(message);
        ASSERT_EQ(signature.size(), 64);
        if (signature.at(0) == 0 || signature.at(32) == 0) {
            EXPECT_TRUE(verifiesES256(pem, message, signature));
            ++padded;
        }
    }
    EXPECT_EQ(padded, 2);
}

// Both key structures, with blank space and carriage returns; signatures are raw r-then-s pairs.
TEST(P256SigningKey, AcceptsPkcs8AndSec1WithBlankSpaceAndCarriageReturns) {
    for (const TestKey kind : {TestKey::p256Pkcs8, TestKey::p256Sec1}) {
        const QByteArray pem = makeTestKey(kind);
        const QByteArray crlf = QByteArray(pem).replace("\n", "\r\n");
        for (const QByteArray& variant : {pem, "\n\n  " + pem + "\n\t\n", crlf}) {
            const QByteArray signature = P256SigningKey::fromPEM(variant).sign("m");
            EXPECT_TRUE(verifiesES256(pem, "m", signature));
            EXPECT_FALSE(verifiesES256(pem, "n", signature));
        }
    }
}

// One case for each way a text fails.
TEST(P256SigningKey, RejectsEverythingButAPlainP256PrivateKey) {
    const QByteArray good = makeTestKey(TestKey::p256Pkcs8);
    const QByteArray sec1 = makeTestKey(TestKey::p256Sec1);
    const std::pair<const char*, QByteArray> cases[] = {
        {"garbage", "not a key at all"},
        {"RSA", makeTestKey(TestKey::rsaPkcs8)},
        {"P-384 PKCS#8", makeTestKey(TestKey::p384Pkcs8)},
        {"encrypted SEC1", makeTestKey(TestKey::p256EncryptedSec1)},
        {"trailing text", good + "extra"},
        {"SEC1 body under the PKCS#8 label",
         QByteArray(sec1).replace("EC PRIVATE KEY", "PRIVATE KEY")},
        {"unknown label", QByteArray(good).replace("PRIVATE KEY", "SECRET KEY")},
        {"missing end line", good.left(good.indexOf("-----END"))},
        {"truncated body", good.left(60) + "\n-----END PRIVATE KEY-----\n"},
        // Well-formed, but the private scalar is zero.
        {"scalar outside the group",
         "-----BEGIN EC PRIVATE KEY-----\n"
         "MDECAQEEIAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAACgCgYIKoZIzj0DAQc=\n"
         "-----END EC PRIVATE KEY-----\n"},
    };
    for (const auto& [name, pem] : cases) {
        EXPECT_EQ(failureOf(pem), CryptoError::Kind::invalidKey) << name;
    }
}
