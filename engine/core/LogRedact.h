#pragma once

#include <string>
#include <string_view>

namespace engine {

/// The message with anything shaped like a secret masked: bearer tokens, PEM blocks, the
/// password of a `user:pass@` URL and long key-like values. Applied to every log line, so a
/// secret that reaches a message by accident never reaches a file or the terminal.
std::string RedactSecrets(std::string_view message);

} // namespace engine
