/*
 * Tests a single HTTP GET that works in the background and hands its response to a callback, using
 * real sockets on loopback. Most tests go through Get, which turns the callback into a bounded
 * wait; the cancel test builds the request itself because it must act while the answer is pending.
 * The outcome is separate from the HTTP status: a 500 or 302 is still Ok, a malformed reply is
 * BadResponse, and silence until the timeout is ConnectionError.
 */
#include "LocalHttpServer.h"

#include "engine/services/HttpGet.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <optional>

namespace engine::test {
namespace {

using O = HttpResponse::Outcome;

/// Runs one GET and waits for its answer, bounded well past any timeout the tests use.
std::optional<HttpResponse> Get(const std::string& url, double timeoutSeconds) {
    std::promise<HttpResponse> answer;
    auto got = answer.get_future();
    // Declared last, so it is destroyed before the promise its callback refers to. The callback
    // may run only once, because a second set_value would throw.
    HttpGet get(url, timeoutSeconds, [&](HttpResponse r) { answer.set_value(std::move(r)); });
    // An empty optional means that no answer came at all, which is different from a response
    // reporting a failure.
    if (got.wait_for(std::chrono::seconds(10)) != std::future_status::ready) return std::nullopt;
    return got.get();
}

std::string HttpsUrl(const LocalHttpServer& server) {
    std::string url = server.Url();
    return "https" + url.substr(4);
}

TEST(HttpGetAnswers, WhatTheServerSentIsWhatComesBack) {
    struct Case {
        const char* name;
        std::string reply;
        int status;
        std::string body;
    };
    // The chunks of 5 and 3 bytes join to "hello, 2". The reply without a length ends where the
    // server closes the connection.
    const Case cases[] = {
        {"chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n3\r\n, 2\r\n0\r\n\r\n", 200,
         "hello, 2"},
        {"until close", "HTTP/1.1 200 OK\r\n\r\nno length given", 200, "no length given"},
        {"server error", LocalHttpServer::Reply(500, "oops", "Internal Server Error"), 500, "oops"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LocalHttpServer server(c.reply);
        auto r = Get(server.Url("/x"), 5.0);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->outcome, O::Ok) << r->error;
        EXPECT_EQ(r->status, c.status);
        EXPECT_EQ(r->body, c.body);
    }
}

TEST(HttpGetAnswers, ARedirectIsReturnedNotFollowed) {
    // This second server only serves to notice a followed redirect, which would raise its request
    // count to 1.
    LocalHttpServer target(LocalHttpServer::Reply(200, "moved here"));
    LocalHttpServer server("HTTP/1.1 302 Found\r\nLocation: " + target.Url() + "\r\nContent-Length: 0\r\n\r\n");
    auto r = Get(server.Url(), 5.0);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->outcome, O::Ok) << r->error;
    EXPECT_EQ(r->status, 302);
    EXPECT_EQ(target.Requests(), 0);
}

TEST(HttpGetAnswers, BrokenAnswersAreBadResponsesNotConnectionErrors) {
    // The server closes after sending, so a truncated reply ends in end of file, not in a stall.
    // The last case promises 10 bytes and delivers 3.
    const std::pair<const char*, std::string> cases[] = {
        {"not http", "SSH-2.0-OpenSSH\r\n\r\n"},
        {"headers cut short", "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n"},
        {"bad chunk size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nhello\r\n0\r\n\r\n"},
        {"chunked body cut short", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhel"},
        {"body shorter than its length", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nhel"},
    };
    for (const auto& [name, reply] : cases) {
        SCOPED_TRACE(name);
        LocalHttpServer server(reply);
        auto r = Get(server.Url(), 5.0);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->outcome, O::BadResponse) << r->error;
        EXPECT_FALSE(r->error.empty());
    }
}

TEST(HttpGetTimeouts, AServerThatStallsIsAConnectionErrorOnceTheTimeRunsOut) {
    // curl reads a zero timeout as "wait forever"; ours means no time at all.
    const std::pair<const char*, double> cases[] = {{"http", 0.3}, {"https handshake", 0.3}, {"no time", 0.0}};
    for (const auto& [name, timeout] : cases) {
        SCOPED_TRACE(name);
        LocalHttpServer server("", false);
        // In the handshake case the server waits for a blank line that a TLS greeting is not meant
        // to supply, so the 0.3 s timeout has to end it.
        std::string url = std::string(name).starts_with("https") ? HttpsUrl(server) : server.Url();
        auto r = Get(url, timeout);
        ASSERT_TRUE(r.has_value()) << "no answer long after the timeout";
        EXPECT_EQ(r->outcome, O::ConnectionError) << r->error;
        EXPECT_EQ(r->status, 0);
    }
}

TEST(HttpGetTimeouts, CancellingAStalledRequestAnswersAtOnceNotAtTheTimeout) {
    LocalHttpServer server("", false);
    std::promise<HttpResponse> answer;
    auto got = answer.get_future();
    // The 60 s timeout is far beyond the 10 s wait below, so an answer that came only at the
    // timeout would fail the test.
    HttpGet get(server.Url(), 60.0, [&](HttpResponse r) { answer.set_value(std::move(r)); });
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Cancelling only after the server has read the request makes sure that a stalled wait is
    // interrupted, not the connecting phase. The limit keeps a lost request from hanging the test.
    while (server.Requests() == 0 && std::chrono::steady_clock::now() < limit)
        std::this_thread::yield();
    ASSERT_GT(server.Requests(), 0);
    get.Cancel();
    ASSERT_EQ(got.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(got.get().outcome, O::Cancelled);
}

} // namespace
} // namespace engine::test
