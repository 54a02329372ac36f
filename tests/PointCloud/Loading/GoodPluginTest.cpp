#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "PluginTestSupport.h"
#include "Qel/Tessik/ObjectFactory.h"
#include "StatusAssertions.h"

namespace Qel::Tessik::ObjectFactory {
namespace {

using Qel::Testing::StatusIs;
using namespace Tessik::Testing;

TEST(GoodPluginTest, SchemesOfOneLibraryShareOneFactoryAndOneLoad) {
    IfcObjectFactory* first = nullptr;
    ASSERT_TRUE(StatusIs(GetImplObjectFactory("kvor", first), 0, nullptr, kGetImplObjectFactory));
    ASSERT_NE(first, nullptr);
    for (const char* scheme : {"kvora", "pack", "kvor"}) {
        SCOPED_TRACE(scheme);
        IfcObjectFactory* again = nullptr;
        EXPECT_TRUE(
            StatusIs(GetImplObjectFactory(scheme, again), 0, nullptr, kGetImplObjectFactory));
        EXPECT_EQ(again, first);
    }
    EXPECT_EQ(Count("Brantle", ":load"), 1);
    EXPECT_EQ(Count("Brantle", ":create"), 1);
    EXPECT_EQ(Count("Brantle", ":delete"), 0);
}

// Every row of the scheme table, in table order. Brantle and Kestrin are in this set of
// plug-ins: each of their schemes gives the one factory of its library. Dovemark is not: its
// schemes fail to load a file of that name.
TEST(GoodPluginTest, LibrariesAreKeyedByLibraryNotScheme) {
    const struct {
        const char* scheme;
        const char* library;
    } rows[] = {
        {"Kestrin", "Kestrin"},   {"zlr", "Kestrin"},       {"zlg", "Kestrin"},
        {"jyx", "Kestrin"},       {"qvf", "Kestrin"},       {"qvg", "Kestrin"},
        {"jyq", "Kestrin"},       {"Dovemark", "Dovemark"}, {"vx4k", "Dovemark"},
        {"Sallowin", "Dovemark"}, {"kvor", "Brantle"},      {"kvora", "Brantle"},
        {"pack", "Brantle"},
    };
    std::map<std::string, IfcObjectFactory*> factoryOf;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.scheme);
        IfcObjectFactory* factory = Untouched();
        const Status status = GetImplObjectFactory(row.scheme, factory);
        if (std::string(row.library) == "Dovemark") {
            EXPECT_EQ(std::string(status.GetMessage())
                          .rfind("Could not load dynamic library: Dovemark.dll\n", 0),
                      0U)
                << status.GetMessage();
            EXPECT_EQ(factory, Untouched());
            continue;
        }
        ASSERT_TRUE(status.IsOk()) << status.GetMessage();
        // The first scheme of a library tells its factory; the others must give the same.
        EXPECT_EQ(factory, factoryOf.try_emplace(row.library, factory).first->second);
    }
    ASSERT_EQ(factoryOf.size(), 2U);
    EXPECT_NE(factoryOf["Brantle"], factoryOf["Kestrin"]);
    EXPECT_EQ(Count("Brantle", ":create"), 1);
    EXPECT_EQ(Count("Kestrin", ":create"), 1);
}

TEST(GoodPluginTest, NullAndEmptyTextsFailWithoutLoading) {
    IfcObjectFactory* factory = Untouched();
    EXPECT_TRUE(StatusIs(GetImplObjectFactory(nullptr, factory), -1, "Unable to parse URI",
                         kGetImplObjectFactory));
    EXPECT_TRUE(StatusIs(GetImplObjectFactory("", factory), -1, nullptr, kGetImplObjectFactory));
    EXPECT_EQ(factory, Untouched());
    EXPECT_EQ(Count("Brantle", ":load"), 0);
}

// The whole text is the key: no case folding, no prefix match. Such a scheme names no library,
// so the loader tries the file ".dll".
TEST(GoodPluginTest, UnknownSchemesTryTheNamelessLibrary) {
    for (const char* scheme : {"KVOR", "kvorx", "kvor:", "kvor/x", " kvor"}) {
        SCOPED_TRACE(scheme);
        IfcObjectFactory* factory = Untouched();
        const Status status = GetImplObjectFactory(scheme, factory);
        EXPECT_EQ(status.GetCode(), -1);
        EXPECT_EQ(std::string(status.GetMessage())
                      .rfind("Could not load dynamic library: .dll\n\nerr code: ", 0),
                  0U)
            << status.GetMessage();
        EXPECT_STREQ(status.GetFunction(), kGetImplObjectFactory);
        EXPECT_EQ(factory, Untouched());
    }
    EXPECT_EQ(Count("Brantle", ":load"), 0);
}

TEST(GoodPluginTest, MissingLibraryReportsTheLoadersText) {
    IfcObjectFactory* factory = Untouched();
    const Status status = GetImplObjectFactory("vx4k", factory);  // no Dovemark.dll in this set
    const std::string message = status.GetMessage();
    EXPECT_EQ(message.rfind("Could not load dynamic library: Dovemark.dll\n\nerr code: ", 0), 0U);
    EXPECT_NE(message.find("\n\nDovemark.dll"), std::string::npos) << message;
    EXPECT_EQ(factory, Untouched());
}

// Loading is for one thread at a time. A host that serialises it may load from any thread,
// the first load (which creates the registry) included, and the factories are released at exit
// on the main thread.
TEST(GoodPluginTest, LoadsSerialisedByTheHostMayRunOnAnyThread) {
    std::mutex loading;
    std::map<std::string, IfcObjectFactory*> factoryOf;  // by scheme
    std::vector<std::thread> threads;
    for (const char* scheme : {"kvor", "Kestrin", "pack", "zlr"}) {
        threads.emplace_back([&loading, &factoryOf, scheme] {
            for (int i = 0; i < 50; ++i) {
                const std::lock_guard<std::mutex> lock(loading);
                IfcObjectFactory* factory = nullptr;
                EXPECT_TRUE(GetImplObjectFactory(scheme, factory).IsOk());
                EXPECT_EQ(factoryOf.try_emplace(scheme, factory).first->second, factory);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(factoryOf["kvor"], factoryOf["pack"]);
    EXPECT_EQ(factoryOf["Kestrin"], factoryOf["zlr"]);
    EXPECT_NE(factoryOf["kvor"], factoryOf["Kestrin"]);
    EXPECT_EQ(Count("Brantle", ":create"), 1);
    EXPECT_EQ(Count("Kestrin", ":create"), 1);
}

}  // namespace
}  // namespace Qel::Tessik::ObjectFactory
