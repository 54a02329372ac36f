#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Qel/Status.h"

namespace Qel::Testing {

// Compares a result with the expected code, message and reporting function, and prints all of
// its fields when they differ. A null expected message stands for the empty message.
inline ::testing::AssertionResult StatusIs(const Status& status, int code, const char* message,
                                           const char* function) {
    const std::string expectedMessage = message != nullptr ? message : "";
    if (status.GetCode() == code && expectedMessage == status.GetMessage() &&
        std::strcmp(status.GetFunction(), function) == 0) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "got code " << status.GetCode() << ", message \"" << status.GetMessage()
           << "\", function " << status.GetFunction() << " at " << status.GetFileName() << ":"
           << status.GetLine() << "; expected code " << code << ", message \"" << expectedMessage
           << "\", function " << function;
}

}  // namespace Qel::Testing
