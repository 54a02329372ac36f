#pragma once

#include <string>

namespace Qel::Tessik::ObjectFactory {

// The base name of the plug-in library that serves a scheme; the whole text is the key, matched
// exactly. A scheme the table lacks gives a process-wide empty text.
const std::string& GetLibraryNameForUri(const std::string& uri);

}  // namespace Qel::Tessik::ObjectFactory
