#pragma once

#include <boost/asio/ssl/context.hpp>

#include <memory>

// A TLS server context under a fresh self-signed certificate for 127.0.0.1, made with
// libcrypto when called, so no key or certificate lives in the repository. Null when OpenSSL
// cannot make one.
std::unique_ptr<boost::asio::ssl::context> makeSelfSignedServerContext();
