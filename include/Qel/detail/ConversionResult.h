#pragma once

#include "Qel/Status.h"

namespace Qel::detail {

// Element conversions report for the property container that calls them, so their results name
// the container's source file (as its own results do), each with the line of its own report.
extern const char* const kPropertyContainerSourceFile;

}  // namespace Qel::detail

#define QEL_CONVERSION_STATUS(code, message, function)                                        \
    ::Qel::Status((code), (message), (function), ::Qel::detail::kPropertyContainerSourceFile, \
                  __LINE__)
#define QEL_CONVERSION_SUCCESS(function) \
    QEL_CONVERSION_STATUS(::Qel::Status::kSuccess, nullptr, (function))
#define QEL_CONVERSION_FAILURE(message, function) \
    QEL_CONVERSION_STATUS(::Qel::Status::kFailure, (message), (function))
