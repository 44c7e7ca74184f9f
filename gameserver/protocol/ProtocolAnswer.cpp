/*
 * Builds the JSON envelope shared by successful and failed answers, and serialises it. Success
 * starts with STATUS 1 and an empty message, ready for a handler to add members beside RESULT.
 */
#include "gameserver/protocol/ProtocolAnswer.h"

#include <memory>
#include <sstream>

namespace gameserver {
namespace {

Json::Value envelope(int status, std::string_view message) {
    Json::Value body(Json::objectValue);
    Json::Value result(Json::objectValue);
    result["STATUS"] = status;
    result["MSG"] = std::string(message);
    body["RESULT"] = result;
    return body;
}

}  // namespace

ProtocolAnswer ProtocolAnswer::success() {
    return {200, envelope(1, "")};
}

ProtocolAnswer ProtocolAnswer::failure(int httpStatus, std::string_view message) {
    return {httpStatus, envelope(0, message)};
}

ProtocolAnswer ProtocolAnswer::unavailable() {
    return failure(503, "the server cannot reach its storage; please try again later");
}

bool ProtocolAnswer::succeeded() const {
    // Reading a missing member of a const value yields null, which asInt turns into 0, so a body
    // without an envelope counts as failed.
    return body["RESULT"]["STATUS"].asInt() == 1;
}

std::string ProtocolAnswer::text() const {
    // One writer per thread: building one costs more than writing a small answer.
    thread_local std::unique_ptr<Json::StreamWriter> writer = [] {
        Json::StreamWriterBuilder builder;
        builder["indentation"] = "";
        builder["emitUTF8"] = true;
        return std::unique_ptr<Json::StreamWriter>(builder.newStreamWriter());
    }();
    std::ostringstream out;
    writer->write(body, &out);
    return out.str();
}

}  // namespace gameserver
