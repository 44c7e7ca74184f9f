#include "gameserver/http/HttpConnection.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/http/write.hpp>

#include "gameserver/http/HttpServer.h"

namespace gameserver {
namespace beast = boost::beast;
namespace http = boost::beast::http;

HttpConnection::HttpConnection(boost::asio::ip::tcp::socket socket, HttpServer& server,
                               std::uint64_t id)
    : stream_(std::move(socket)), server_(server), id_(id) {
    server_.metrics().connectionOpened();
}

HttpConnection::~HttpConnection() {
    server_.forget(id_);
    server_.metrics().connectionClosed();
}

void HttpConnection::start() {
    boost::asio::dispatch(stream_.get_executor(),
                          [self = shared_from_this()] { self->readHeader(); });
}

void HttpConnection::closeWhenIdle() {
    boost::asio::post(stream_.get_executor(), [self = shared_from_this()] {
        // Between requests there is nothing to lose: the waiting read ends at once.
        if (!self->busy_ && !self->closed_) {
            self->closed_ = true;
            beast::error_code ignored;
            self->stream_.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
            self->stream_.close();
        }
    });
}

void HttpConnection::readHeader() {
    if (closed_) {
        return;
    }
    parser_.emplace();
    RequestDispatcher::configure(*parser_, server_.limits());
    stream_.expires_after(server_.limits().requestTimeout);
    http::async_read_header(stream_, buffer_, *parser_,
                            [self = shared_from_this()](beast::error_code error, std::size_t) {
                                self->onHeader(error);
                            });
}

void HttpConnection::onHeader(const beast::error_code& error) {
    if (error) {
        onRequest(error);
        return;
    }
    received_ = RequestDispatcher::Clock::now();
    busy_ = true;
    const HttpRequest& header = parser_->get();
    if (std::optional<HttpResponse> refused = server_.dispatcher().checkHeader(header)) {
        write(std::move(*refused));
        return;
    }
    // libcurl waits for this before it sends a body over 1 KiB.
    if (beast::iequals(header[http::field::expect], "100-continue")) {
        auto proceed = std::make_shared<http::response<http::empty_body>>(http::status::continue_,
                                                                          header.version());
        http::async_write(
            stream_, *proceed,
            [self = shared_from_this(), proceed](beast::error_code written, std::size_t) {
                if (written) {
                    self->close();
                    return;
                }
                self->readBody();
            });
        return;
    }
    readBody();
}

void HttpConnection::readBody() {
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code error, std::size_t) {
                         self->onRequest(error);
                     });
}

void HttpConnection::onRequest(const beast::error_code& error) {
    if (error) {
        bool silent = error == http::error::end_of_stream || error == beast::error::timeout ||
                      error == boost::asio::error::operation_aborted ||
                      error == boost::asio::error::connection_reset ||
                      error == boost::asio::error::eof;
        // Nothing of a request arrived: the client went away or sat idle past the limit.
        if (silent || (!busy_ && buffer_.size() == 0 && !parser_->got_some())) {
            close();
            return;
        }
        busy_ = true;
        write(server_.dispatcher().refusal(error, parser_->get().version()));
        return;
    }
    auto request = std::make_shared<HttpRequest>(parser_->release());
    stream_.expires_never();
    if (!RequestDispatcher::needsService(*request)) {
        write(server_.dispatcher().answer(*request, received_));
        return;
    }
    boost::asio::post(server_.workers(), [self = shared_from_this(), request] {
        HttpResponse response = self->server_.dispatcher().answer(*request, self->received_);
        boost::asio::post(
            self->stream_.get_executor(),
            [self, response = std::move(response)]() mutable { self->write(std::move(response)); });
    });
}

void HttpConnection::write(HttpResponse response) {
    if (server_.draining()) {
        response.keep_alive(false);
    }
    response_ = std::make_shared<HttpResponse>(std::move(response));
    bool keepAlive = response_->keep_alive();
    stream_.expires_after(server_.limits().requestTimeout);
    http::async_write(stream_, *response_,
                      [self = shared_from_this(), keepAlive](beast::error_code error, std::size_t) {
                          self->onWrite(keepAlive, error);
                      });
}

void HttpConnection::onWrite(bool keepAlive, const beast::error_code& error) {
    busy_ = false;
    response_.reset();
    if (error || !keepAlive || server_.draining()) {
        close();
        return;
    }
    readHeader();
}

void HttpConnection::close() {
    if (closed_) {
        return;
    }
    closed_ = true;
    // Half-close and read what the client still sends until it closes too: closing at once
    // with unread bytes would reset the connection and could destroy the answer just written.
    beast::error_code ignored;
    stream_.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_send, ignored);
    stream_.expires_after(std::chrono::seconds(2));
    drain();
}

void HttpConnection::drain() {
    buffer_.clear();
    stream_.async_read_some(buffer_.prepare(4096),
                            [self = shared_from_this()](beast::error_code error, std::size_t) {
                                if (error) {
                                    self->stream_.close();
                                    return;
                                }
                                self->drain();
                            });
}

}  // namespace gameserver
