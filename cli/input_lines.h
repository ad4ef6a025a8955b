#pragma once

// The first step of a line's road (input → encoding → mode → core): one input read a piece at
// a time (piece_input.h), through the encoding's way in order, each failure named by the
// input, the line and the place in it.

#include <cstddef>
#include <string>
#include <string_view>

#include "cli/line_encoding.h"
#include "cli/output.h"
#include "cli/piece_stream.h"
#include "core/words/transform_error.h"

namespace slovokrut::cli {

/// The message of the refusal of line `number` (counted from 1) of the input `name`, with
/// where in the line: the byte where it stops being UTF-8, with a word on reading cp1251 (and
/// on UTF-16, where `at`, the input from that byte on as far as it is at hand, is the start
/// of the input and starts with UTF-16's byte order mark), or the character where it stops
/// being what the mode expects.
std::string RefusalText(const std::string& name, std::size_t number, const TransformError& e,
                        std::string_view at = {});

/// Transforms everything on the open descriptor `fd` into `output`. Throws InputError,
/// its message starting with `name`, when reading fails or a line cannot be transformed;
/// the lines before that one are in `output` then, and nothing after them but for the start
/// of a line longer than the output holds back (Output::kHoldLimit).
/// `bufferSize`: the reader's buffer, made larger where the encoding's way needs it.
void TransformInput(int fd, const std::string& name, LineEncoding& encoding, Output& output,
                    std::size_t bufferSize = std::size_t{1} << 18);

/// The same through `stream`, a way through the pieces that is no one LineEncoding's.
void TransformInput(int fd, const std::string& name, PieceStream& stream, Output& output,
                    std::size_t bufferSize = std::size_t{1} << 18);

}  // namespace slovokrut::cli
