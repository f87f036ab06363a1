/*
 * Exercises a reachability check against servers on the loopback address, along with the splitting
 * of URLs into parts. Send hands back a shared request that is still pending, and the tests step
 * the world until it is done, then read its result, status code and callback. The distinction they
 * protect is between a server that answered badly, which still proves a connection, and having no
 * connection at all.
 */
#include "LocalHttpServer.h"
#include "ServiceFixture.h"

#include "engine/core/Log.h"
#include "engine/services/ConnectionCheck.h"

#include <optional>

namespace engine::test {
namespace {

// One canned reply and the verdict expected for it; `code` is 0 where the reply holds no HTTP
// status.
struct ServerCase {
    const char* name;
    std::string reply;
    WebResult result;
    int code;
};

TEST(ConnectionCheckAnswers, ServerAndProtocolErrorsAreToldApartFromConnectionErrors) {
    const ServerCase cases[] = {
        {"ok", LocalHttpServer::Reply(200, "<html></html>"), WebResult::Success, 200},
        {"not found", LocalHttpServer::Reply(404, "", "Not Found"), WebResult::ProtocolError, 404},
        {"server error", LocalHttpServer::Reply(503, "busy", "Unavailable"), WebResult::ProtocolError, 503},
        {"not http", "SSH-2.0-OpenSSH\r\n\r\n", WebResult::DataProcessingError, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        LocalHttpServer server(c.reply);
        // The server sends the same reply whatever path is asked for, so a plain 200 has to count
        // as success here even for /generate_204.
        ConnectionCheck check(w.world(), server.Url("/generate_204"), 5.0);
        std::optional<WebResult> told;
        auto request = check.Send([&](const WebRequest& r) { told = r.Result(); });
        // Completion may not happen inside Send, so the caller holds the returned request before
        // its callback runs.
        EXPECT_FALSE(request->IsDone());
        ASSERT_TRUE(StepUntil(w, [&] { return request->IsDone(); }));
        EXPECT_EQ(request->Result(), c.result) << WebResultName(request->Result()) << " " << request->Error();
        EXPECT_EQ(request->ResponseCode(), c.code);
        // An empty optional equals no result, so this also fails if the callback never ran.
        EXPECT_EQ(told, c.result);
        EXPECT_FALSE(ConnectionCheck::IsConnectionError(request->Result()));
    }
}

TEST(ConnectionCheckAnswers, NoListenerIsAConnectionError) {
    TestWorld w;
    ConnectionCheck check(w.world(), "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/", 5.0);
    auto request = check.Send();
    ASSERT_TRUE(StepUntil(w, [&] { return request->IsDone(); }));
    EXPECT_EQ(request->Result(), WebResult::ConnectionError);
    EXPECT_TRUE(ConnectionCheck::IsConnectionError(request->Result()));
    EXPECT_EQ(request->ResponseCode(), 0);
}

TEST(ConnectionCheckAnswers, HttpsIsSpokenButOtherSchemesAreNotSupportedRatherThanOffline) {
    // Nobody listens on this port, so ConnectionError for https shows that the scheme was accepted
    // and a connection tried, while ftp is turned down for its scheme.
    const std::string closed = "127.0.0.1:" + std::to_string(ClosedPort()) + "/";
    const std::pair<std::string, WebResult> cases[] = {
        {"https://" + closed, WebResult::ConnectionError},
        {"ftp://" + closed, WebResult::NotSupported},
    };
    for (const auto& [url, result] : cases) {
        SCOPED_TRACE(url);
        TestWorld w;
        ConnectionCheck check(w.world(), url, 5.0);
        auto request = check.Send();
        ASSERT_TRUE(StepUntil(w, [&] { return request->IsDone(); }));
        EXPECT_EQ(request->Result(), result) << WebResultName(request->Result()) << " " << request->Error();
        EXPECT_EQ(request->ResponseCode(), 0);
    }
}

TEST(ConnectionCheckAnswers, WithoutAUrlItIsConnectedOnTheNextFrame) {
    TestWorld w;
    ConnectionCheck check(w.world(), "");
    auto request = check.Send();
    EXPECT_FALSE(request->IsDone());
    w.Step();
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Result(), WebResult::Success);
}

TEST(ConnectionCheckAnswers, GoingAwayMidRequestCancelsQuietly) {
    TestWorld w;
    LocalHttpServer server("", false);
    int told = 0;
    std::shared_ptr<WebRequest> request;
    {
        ConnectionCheck check(w.world(), server.Url("/?token=hidden-token"), 30.0);
        request = check.Send([&](const WebRequest&) { ++told; });
        // Waiting until the server has counted the request makes the check go away in mid-request,
        // not before it has connected.
        ASSERT_TRUE(StepUntil(w, [&] { return server.Requests() > 0; }));
    }
    w.Step(3);
    EXPECT_EQ(told, 0);
    // The shared pointer keeps the request readable after the check is gone, but it stays
    // unfinished, so code must not wait on it then.
    EXPECT_FALSE(request->IsDone());
}

TEST(HttpUrls, SplitIntoTheirParts) {
    struct Case {
        const char* url;
        bool ok;
        const char *scheme, *host, *port, *path;
    };
    // A missing port comes from the scheme (80 or 443) and a missing path becomes "/". The query
    // stays in the path, the fragment is dropped, the scheme is lowercased and an IPv6 host loses
    // its brackets.
    const Case cases[] = {
        {"http://example.test/a/b?c=1", true, "http", "example.test", "80", "/a/b?c=1"},
        {"HTTP://127.0.0.1:8080", true, "http", "127.0.0.1", "8080", "/"},
        {"https://host.test/x#frag", true, "https", "host.test", "443", "/x"},
        {"http://[::1]:81/", true, "http", "::1", "81", "/"},
        {"example.test/path", false, "", "", "", ""},
        {"http://host:port/", false, "", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        HttpGet::Url u;
        ASSERT_EQ(HttpGet::ParseUrl(c.url, u), c.ok);
        if (!c.ok) continue;
        EXPECT_EQ(u.scheme, c.scheme);
        EXPECT_EQ(u.host, c.host);
        EXPECT_EQ(u.port, c.port);
        EXPECT_EQ(u.path, c.path);
    }
}

} // namespace
} // namespace engine::test
