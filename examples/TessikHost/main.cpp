// A command-line host of the library: it prints the release version, then runs each demo.
// Exits non-zero when any step fails.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include "Demos.h"
#include "Qel/Tessik/ReleaseVersion.h"

namespace {

// Each name must match one that a demo passes to Options::Get; an option missing here is refused
// as unknown.
const std::set<std::string> kOptionNames = {"scheme", "length", "from", "to", "spec"};

bool IsHelpRequest(const char* argument) {
    return std::strcmp(argument, "-h") == 0 || std::strcmp(argument, "--help") == 0;
}

void PrintUsage() {
    std::printf(
        "usage: TessikHost [-h | --help] [--scheme=NAME] [--length=NUMBER] [--from=UNIT] "
        "[--to=UNIT] [--spec=SPECS]\n"
        "  --scheme   plug-in scheme to load (default kvor)\n"
        "  --length, --from, --to   length to convert (default 1 Foot to Meter)\n"
        "  --spec     data map spec string (default N:f32:3,u16,CodecNormal16Tessik;XYZ:f64:3;)\n");
}

// Returns false for a help request as well as for a bad argument; only the latter prints a message
// first. A repeated option keeps its last value.
bool ParseOptions(int argc, char** argv, std::map<std::string, std::string>& values) {
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (IsHelpRequest(argument)) {
            return false;
        }
        // The first equals sign ends the name, so "--spec=a=b" gives spec the value "a=b", and
        // "--length=" gives an empty value rather than the default.
        const char* equals = std::strchr(argument, '=');
        if (std::strncmp(argument, "--", 2) != 0 || equals == nullptr) {
            std::printf("unexpected argument \"%s\"\n", argument);
            return false;
        }
        const std::string name(argument + 2, equals);
        if (kOptionNames.count(name) == 0) {
            std::printf("unknown option \"--%s\"\n", name.c_str());
            return false;
        }
        values[name] = equals + 1;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> values;
    if (!ParseOptions(argc, argv, values)) {
        PrintUsage();
        // Only a lone help request succeeds: "--help --to=Meter" makes argc 3 and exits with
        // failure.
        return argc == 2 && IsHelpRequest(argv[1]) ? EXIT_SUCCESS : EXIT_FAILURE;
    }
    const TessikHost::Options options(std::move(values));

    std::printf("Tessik release %s\n\n", Qel::Tessik::GetTessikReleaseVersion());
    bool ok = TessikHost::RunPluginDemo(options);
    // The call stands left of && so that it runs even after an earlier demo failed; with ok first
    // it would be skipped.
    ok = TessikHost::RunLengthDemo(options) && ok;
    ok = TessikHost::RunRenderDemo(options) && ok;
    ok = TessikHost::RunFilterDemo(options) && ok;
    ok = TessikHost::RunDataMapDemo(options) && ok;
    return ok ? EXIT_SUCCESS : EXIT_FAILURE;
}
