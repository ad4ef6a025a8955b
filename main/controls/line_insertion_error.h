#pragma once

#include <cstddef>

#include "main/controls/text_limit_exceeded.h"

/// The error of an append past a pane's limit: the system's own words, then what happened
/// and what to do in the user's.
TextLimitExceeded LineInsertionError(std::size_t limit);
