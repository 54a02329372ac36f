#pragma once

#include <map>
#include <string>
#include <utility>

#include "Qel/Status.h"

namespace TessikHost {

// Command-line options of the form --name=value.
class Options {
public:
    explicit Options(std::map<std::string, std::string> given) : values(std::move(given)) {}

    std::string Get(const std::string& name, const std::string& fallback) const {
        const auto found = values.find(name);
        return found != values.end() ? found->second : fallback;
    }

private:
    std::map<std::string, std::string> values;
};

void PrintStatus(const Qel::Status& status);

// Each demo prints what it does and returns false when a step failed.
bool RunPluginDemo(const Options& options);
bool RunLengthDemo(const Options& options);
bool RunRenderDemo(const Options& options);
bool RunFilterDemo(const Options& options);
bool RunDataMapDemo(const Options& options);

}  // namespace TessikHost
