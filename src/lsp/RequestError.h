#pragma once

#include <string>

namespace tessary::lsp {

// The protocol's error codes.
inline constexpr int kParseError = -32700;
inline constexpr int kInvalidRequest = -32600;
inline constexpr int kMethodNotFound = -32601;
inline constexpr int kInvalidParams = -32602;
inline constexpr int kInternalError = -32603;
inline constexpr int kServerNotInitialized = -32002;
inline constexpr int kRequestFailed = -32803;

// A request that cannot be answered: the error response's code and message.
struct RequestError {
    int code;
    std::string message;
};

} // namespace tessary::lsp
