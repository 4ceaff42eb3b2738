#include "lsp/ServerLoop.h"

#include "lsp/MessageStream.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

namespace tessary::lsp {

namespace {

// A message as read: its JSON, or the answer to one that cannot be read;
// none at the end.
struct Incoming {
    std::optional<Json> message;
    std::optional<Json> refusal;
    bool end = false;
};

class Inbox {
public:
    void put(Incoming incoming)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_queue.push_back(std::move(incoming));
            if (m_interrupt)
                m_interrupt->request_stop();
        }
        m_ready.notify_one();
    }

    // While set, a message that comes in stops `interrupt` (the round of
    // diagnostics under way gives way to it); stopped at once when one waits.
    void interruptOnPut(std::stop_source* interrupt)
    {
        const std::lock_guard lock(m_mutex);
        m_interrupt = interrupt;
        if (m_interrupt && !m_queue.empty())
            m_interrupt->request_stop();
    }

    Incoming take()
    {
        std::unique_lock lock(m_mutex);
        m_ready.wait(lock, [this] { return !m_queue.empty(); });
        Incoming incoming = std::move(m_queue.front());
        m_queue.pop_front();
        return incoming;
    }

    bool empty()
    {
        const std::lock_guard lock(m_mutex);
        return m_queue.empty();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<Incoming> m_queue;
    std::stop_source* m_interrupt = nullptr;
};

bool isExit(const Json& message)
{
    return message.is_object() && message.contains("method") && !message.contains("id") &&
           message["method"] == "exit";
}

} // namespace

Received receive(const Frame& frame)
{
    Received received;
    switch (frame.kind) {
    case Frame::Kind::Body:
        try {
            received.message = Json::parse(frame.body);
        } catch (const Json::parse_error& e) {
            received.refusal = LanguageServer::parseError(e.what());
        }
        break;
    case Frame::Kind::TooLong:
        received.refusal = LanguageServer::invalidRequest(
            "the message is " + std::to_string(frame.length) +
            " bytes long; this server reads none longer than " + std::to_string(kLongestMessage));
        break;
    case Frame::Kind::BadHeader:
        received.refusal = LanguageServer::parseError(frame.problem);
        break;
    case Frame::Kind::End:
        break;
    }
    return received;
}

namespace {

// Reads the input until its end or the exit notification (nothing may follow
// that, and stopping there leaves no thread blocked on the input).
void readMessages(std::istream& in, Inbox& inbox)
{
    MessageReader reader(in);
    for (Frame frame = reader.read(); frame.kind != Frame::Kind::End; frame = reader.read()) {
        Received received = receive(frame);
        frame.body = std::string(); // held no longer than its JSON
        Incoming incoming{std::move(received.message), std::move(received.refusal)};
        const bool exit = incoming.message && isExit(*incoming.message);
        inbox.put(std::move(incoming));
        if (exit)
            return;
    }
    Incoming end;
    end.end = true;
    inbox.put(std::move(end));
}

void send(std::ostream& out, const std::vector<Json>& messages)
{
    for (const Json& message : messages)
        writeMessage(out, message.dump(-1, ' ', false, Json::error_handler_t::replace));
}

} // namespace

int runServerLoop(LanguageServer& server, std::istream& in, std::ostream& out)
{
    Inbox inbox;
    std::jthread reader([&] { readMessages(in, inbox); });
    for (;;) {
        Incoming incoming = inbox.take();
        if (incoming.end)
            return server.exited() ? server.exitCode() : 1;
        if (incoming.message)
            send(out, server.handle(*incoming.message));
        else
            send(out, {*incoming.refusal});
        if (server.exited())
            return server.exitCode();
        if (inbox.empty()) {
            std::stop_source interrupt;
            inbox.interruptOnPut(&interrupt);
            const std::vector<Json> published = server.idle(interrupt.get_token());
            inbox.interruptOnPut(nullptr);
            send(out, published);
        }
    }
}

} // namespace tessary::lsp
