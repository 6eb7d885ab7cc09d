/*
 * Runs the HTTP client against a loopback server, or with the network off, and checks what each
 * callback received. The fixture's get() sends a request whose callback fills a Received record,
 * and drainUntil() pumps the main-thread queue until that record is filled or time runs out.
 * Client and queue are singletons that outlive a test, so SetUp and TearDown put back the settings
 * that tests change.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "LoopbackHttpServer.h"
#include "base/AutoreleasePool.h"
#include "base/MainThreadQueue.h"
#include "base/Trace.h"
#include "network/HttpClient.h"

using namespace engine;

namespace {

// What one callback saw, copied by value so that it can be checked once the response is gone. The
// code starts at 0, not at the -1 of a failed transfer, so a callback that never ran can't pass
// for a failure.
struct Received {
    bool called = false;
    bool onMainThread = false;
    bool succeed = false;
    long code = 0;
    std::string body;
    std::string error;
    std::string tag;
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Before any worker can be the queue's first user (and so its main thread).
        MainThreadQueue::getInstance().setMainThread();
        client_->setNetworkEnabled(true);
        client_->clearCannedResponses();
        Trace::setListener([this](const std::string& line) { trace_.push_back(line); });
    }
    void TearDown() override {
        // The listener captures this fixture, so it has to go before the fixture does.
        Trace::setListener(nullptr);
        // 30 seconds and 16 MB are the client's own defaults; the failure test lowers both.
        client_->setTimeoutForRead(30);
        client_->setMaxBodySize(16 * 1024 * 1024);
        client_->setNetworkEnabled(true);
        client_->clearCannedResponses();
        // get() makes autoreleased requests, and no frame loop runs here to empty the pool.
        AutoreleasePool::getInstance().clear();
    }

    Received& get(const std::string& url, const std::string& tag = "GET test1") {
        auto* request = HttpRequest::create();
        request->setUrl(url);
        request->setTag(tag);
        Received* out = &received_.emplace_back();
        request->setResponseCallback([out](HttpClient*, HttpResponse* response) {
            out->called = true;
            // Asked inside the callback, because the thread that runs it is what is being tested.
            out->onMainThread = MainThreadQueue::getInstance().isMainThread();
            out->succeed = response->isSucceed();
            out->code = response->getResponseCode();
            out->body = response->getResponseDataString();
            out->error = response->getErrorBuffer();
            out->tag = response->getTag();
        });
        client_->send(request);
        return *out;
    }

    // Gives up quietly at the deadline, so a caller has to check the record itself. The queue is
    // drained on the calling thread, which SetUp made the main thread.
    static void drainUntil(const Received& received, double seconds = 5) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!received.called && std::chrono::steady_clock::now() < deadline) {
            MainThreadQueue::getInstance().drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    bool traced(const std::string& piece) const {
        for (const auto& line : trace_)
            if (line.find(piece) != std::string::npos) return true;
        return false;
    }

    HttpClient* client_ = HttpClient::getInstance();
    LoopbackHttpServer server_;
    // A deque, because callbacks keep pointers to its elements: emplace_back leaves those valid,
    // while a growing vector would move them.
    std::deque<Received> received_;
    std::vector<std::string> trace_;
};

}  // namespace

// The 204 case shows that an empty body can still be a success. The 404 case shows that a
// completed transfer keeps its code and body though it counts as failed.
TEST_F(HttpClientTest, AnswersReachTheCallbackOnTheMainThreadWithCodeBodyAndTag) {
    server_.setRoute("/info.plist", 200, "<plist>ok</plist>");
    server_.setRoute("/empty", 204, "");
    struct Case {
        std::string path;
        bool succeed;
        long code;
        std::string body;
    } cases[] = {
        {"/info.plist", true, 200, "<plist>ok</plist>"},
        {"/empty", true, 204, ""},
        {"/missing", false, 404, "not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Received& got = get(server_.url(c.path), "tag " + c.path);
        drainUntil(got);
        ASSERT_TRUE(got.called);
        EXPECT_TRUE(got.onMainThread);
        EXPECT_EQ(got.succeed, c.succeed);
        EXPECT_EQ(got.code, c.code);
        EXPECT_EQ(got.body, c.body);
        EXPECT_EQ(got.tag, "tag " + c.path);
        // The error text is empty exactly when the request succeeded, so the 404 must carry one
        // too.
        EXPECT_EQ(got.error.empty(), c.succeed);
    }
    EXPECT_TRUE(traced(R"("kind":"http","op":"request","url":")" + server_.url("/info.plist") +
                       R"(","tag":"tag /info.plist"})"));
    EXPECT_TRUE(traced(R"("op":"response","url":")" + server_.url("/missing") +
                       R"(","tag":"tag /missing","status":404})"));
}

TEST_F(HttpClientTest, PostSendsItsBody) {
    server_.setRoute("/submit", 200, "thanks");
    auto* request = HttpRequest::create();
    request->setUrl(server_.url("/submit"));
    request->setRequestType(HttpRequest::Type::POST);
    // The size is the seven characters without the terminating zero.
    request->setRequestData("a=1&b=2", 7);
    Received& got = received_.emplace_back();
    request->setResponseCallback([&got](HttpClient*, HttpResponse* response) {
        got.called = true;
        got.code = response->getResponseCode();
    });
    client_->send(request);
    drainUntil(got);
    EXPECT_EQ(got.code, 200);
    EXPECT_EQ(server_.lastBody(), "a=1&b=2");
}

TEST_F(HttpClientTest, TransferFailuresGiveCodeMinusOneNoBodyAndAReason) {
    server_.setHang("/slow");
    server_.setRoute("/big", 200, std::string(100, 'x'));
    client_->setTimeoutForRead(1);
    client_->setMaxBodySize(10);
    // Both limits are set before either send. /slow runs into the one-second limit for the whole
    // transfer, and /big offers 100 bytes where 10 are allowed.
    Received& slow = get(server_.url("/slow"));
    Received& big = get(server_.url("/big"));
    drainUntil(slow);
    drainUntil(big);
    for (const Received* got : {&slow, &big}) {
        ASSERT_TRUE(got->called);
        EXPECT_FALSE(got->succeed);
        EXPECT_EQ(got->code, -1);
        EXPECT_TRUE(got->body.empty());
    }
    EXPECT_NE(slow.error.find("timed out"), std::string::npos) << slow.error;
    EXPECT_NE(big.error.find("larger than 10 bytes"), std::string::npos) << big.error;
}

TEST_F(HttpClientTest, ShutdownCancelsARunningTransferAndStillAnswersIt) {
    server_.setHang("/slow");
    Received& got = get(server_.url("/slow"));
    while (server_.requestCount("/slow") == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The wait above ends once the server has counted the request, so the transfer is running and
    // not just queued when shutdown() comes.
    auto started = std::chrono::steady_clock::now();
    client_->shutdown();
    // The read timeout is 30 seconds here, so returning within 5 shows that the transfer was
    // cancelled and did not simply time out.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    // One drain is enough: shutdown() has joined the workers, so the failure is already queued.
    MainThreadQueue::getInstance().drain();
    ASSERT_TRUE(got.called);
    EXPECT_EQ(got.code, -1);
    EXPECT_EQ(got.error, "cancelled");

    server_.setRoute("/again", 200, "back");
    Received& again = get(server_.url("/again"));
    drainUntil(again);
    EXPECT_EQ(again.body, "back");
}

TEST_F(HttpClientTest, OfflineCannedAnswersAndConnectionErrorsArriveAtTheNextDrain) {
    client_->setNetworkEnabled(false);
    const std::string cannedUrl = server_.url("/pubinfo.txt");
    // The explicit length keeps the zero byte in the middle; built from the bare literal, the
    // string would end after "a;b".
    client_->setCannedResponse(cannedUrl, 200, std::string("a;b\0c;d", 7));
    client_->setCannedResponse(server_.url("/gone"), 404, "");
    Received& canned = get(cannedUrl);
    Received& gone = get(server_.url("/gone"));
    Received& unanswered = get(server_.url("/other"));
    // Even answers that need no network must not arrive from inside send().
    EXPECT_FALSE(canned.called || gone.called || unanswered.called);

    MainThreadQueue::getInstance().drain();
    ASSERT_TRUE(canned.called && gone.called && unanswered.called);
    EXPECT_TRUE(canned.succeed);
    EXPECT_EQ(canned.code, 200);
    EXPECT_EQ(canned.body, std::string("a;b\0c;d", 7));
    EXPECT_FALSE(gone.succeed);
    EXPECT_EQ(gone.code, 404);
    EXPECT_FALSE(unanswered.succeed);
    EXPECT_EQ(unanswered.code, -1);
    EXPECT_FALSE(unanswered.error.empty());
    // The server is new for this test, so zero means that neither canned nor refused requests
    // reached it.
    EXPECT_EQ(server_.totalRequests(), 0);
    EXPECT_TRUE(traced(R"("op":"response","url":")" + cannedUrl + R"(","tag":"GET test1","status":200})"));
}
