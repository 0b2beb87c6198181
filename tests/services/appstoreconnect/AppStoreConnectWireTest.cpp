#include "platform/json/JsonReader.h"
#include "services/appstoreconnect/ASCDocument.h"
#include "services/appstoreconnect/AppStoreConnectToken.h"

#include <gtest/gtest.h>

using namespace bw;

namespace {

const char* const testKeyPEM = "-----BEGIN PRIVATE KEY-----\n"
                               "MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgAm2rI+OdyBTiFl4/\n"
                               "aOpNggiB4wYhi0J3h4GGaA8voOChRANCAAQHiaw+J7JIwomdHv4iQcYu1XUzJzeX\n"
                               "mG5u8f1mhbWVGcpD3Oxh+xk0142+FEASW6E0KkWZdNWQNV3EJOAo9Xoo\n"
                               "-----END PRIVATE KEY-----\n";

QDateTime at(const char* iso) {
    return QDateTime::fromString(iso, Qt::ISODateWithMs);
}

QByteArray decodeSegment(const QString& segment) {
    const auto decoded = QByteArray::fromBase64Encoding(
        segment.toLatin1(),
        QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    EXPECT_TRUE(decoded) << segment.toStdString();
    return decoded.decoded;
}

QStringList segmentsOf(const QString& token) {
    const QStringList parts = token.split('.');
    EXPECT_EQ(parts.size(), 3) << token.toStdString();
    return parts;
}

ASCResource resource(const QString& id, const QString& type = "apps") {
    return {id, type, std::nullopt};
}

} // namespace

// Sorted compact JSON, the issue time truncated toward zero, before 1970 too; each segment in
// the URL alphabet without padding. These identifiers make standard base64 emit "+", "/" and "=".
TEST(AppStoreConnectToken, SegmentsAreSortedCompactJsonInWholeSecondsAndUrlSafe) {
    const AppStoreConnectCredentials credentials{">>>>>?", ">>>>?", testKeyPEM};
    const QByteArray header = R"({"alg":"ES256","kid":">>>>?","typ":"JWT"})";
    ASSERT_TRUE(header.toBase64().contains('+') && header.toBase64().contains('/') &&
                header.toBase64().contains('='));
    const std::pair<const char*, const char*> cases[] = {
        {"2026-08-01T09:30:00.999Z", R"("exp":1785577700,"iat":1785576600)"},
        {"1969-12-31T23:59:59.500Z", R"("exp":1100,"iat":0)"},
        {"1969-12-31T23:59:58.500Z", R"("exp":1099,"iat":-1)"},
    };
    for (const auto& [date, times] : cases) {
        const QStringList parts = segmentsOf(makeToken(credentials, at(date)));
        EXPECT_EQ(decodeSegment(parts[0]), header);
        EXPECT_EQ(decodeSegment(parts[1]),
                  R"({"aud":"appstoreconnect-v1",)" + QByteArray(times) + R"(,"iss":">>>>>?"})")
            << date;
        for (const QString& part : parts) {
            EXPECT_FALSE(part.contains('+') || part.contains('/') || part.contains('='))
                << part.toStdString();
        }
    }
}

TEST(ASCDocument, DataIsReadLeniently) {
    const std::vector<std::pair<const char*, std::vector<ASCResource>>> cases = {
        {R"({"data":[{"id":"1","type":"apps"},{"id":"2","type":"apps"}]})",
         {resource("1"), resource("2")}},
        {R"({"data":[{"id":"1","type":"apps"},{"type":"apps"}]})", {}},
        {R"({"data":[{"id":"1","type":"apps","attributes":"name"}]})", {}},
        {R"({"data":[{"id":"1","type":"apps","attributes":null}]})", {resource("1")}},
    };
    for (const auto& [body, expected] : cases) {
        EXPECT_EQ(ASCDocument::decode(body).data, expected) << body;
    }
}

TEST(ASCDocument, IncludedAndErrorsAreDroppedWhenUnreadable) {
    struct Case {
        const char* body;
        std::optional<std::vector<ASCResource>> included;
        std::optional<std::vector<ASCAPIError>> errors;
    };
    const Case cases[] = {
        {R"({"included":[{"id":"s","type":"appScreenshots"},{"id":"t"}]})", std::nullopt,
         std::nullopt},
        {R"({"errors":[{"status":"401","detail":"Bad key"},{"code":"X"}]})", std::nullopt,
         std::vector<ASCAPIError>{{"Bad key"}, {std::nullopt}}},
        {R"({"errors":[{"detail":401}]})", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const ASCDocument document = ASCDocument::decode(c.body);
        EXPECT_EQ(document.included, c.included) << c.body;
        EXPECT_EQ(document.errors, c.errors) << c.body;
    }
}

TEST(ASCDocument, BodiesThatAreNotJsonObjectsFail) {
    for (const char* body : {"", "<html><body>Internal Server Error</body></html>", "[]", "null"}) {
        EXPECT_THROW(ASCDocument::decode(body), json::DecodeError) << body;
    }
}
