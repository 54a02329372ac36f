/*
 * Checks that unloading the Tessik library deletes a codec obtained from a fixture library exactly
 * once and then releases that library too. GetCodec is reached by its mangled name at run time,
 * and the fixture record is read only after the unload.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "CodecFixtureSupport.h"
#include "Fixtures/CodecRecorder.h"
#include "LoadedLibraries.h"
#include "Qel/Tessik/IfcCodec.h"
#include "TessikUnloadTest.h"

namespace {

using CodecFixtures::GetCodecRecord;
using Qel::Testing::IsLoaded;

using CodecUnloadTest = Qel::Testing::TessikUnloadTest;

// Qel::Tessik::ObjectFactory::GetCodec(const char*, const Qel::TypeInfo&, const Qel::TypeInfo&)
constexpr const char* kGetCodecSymbol =
    "_ZN3Qel6Tessik13ObjectFactory8GetCodecEPKcRKNS_8TypeInfoES6_";
using GetCodecEntry = Qel::Tessik::IfcCodec* (*)(const char*, const Qel::TypeInfo&,
                                                 const Qel::TypeInfo&);

TEST_F(CodecUnloadTest, UnloadingTheLibraryDeletesEachCodecOnceAndFreesItsLibrary) {
    const auto getCodec = Export<GetCodecEntry>(kGetCodecSymbol);
    ASSERT_NE(getCodec, nullptr) << dlerror();

    Qel::Tessik::IfcCodec* codec =
        getCodec("FixtureCodec", CodecFixtures::Float64(), CodecFixtures::Float32());
    ASSERT_NE(codec, nullptr);
    // Asking again with the same name and types must give the same pointer, which is why made
    // stays at 1 below.
    EXPECT_EQ(getCodec("FixtureCodec", CodecFixtures::Float64(), CodecFixtures::Float32()), codec);
    EXPECT_EQ(GetCodecRecord().deleted, 0);

    ASSERT_EQ(Unload(), 0);
    ASSERT_FALSE(IsLoaded(TESSIK_LIBRARY_PATH)) << "libTessik.so could not be unloaded";
    EXPECT_EQ(GetCodecRecord().made, 1);
    EXPECT_EQ(GetCodecRecord().deleted, 1);
    // The codec is already deleted here, so its pointer may only be compared, not followed.
    EXPECT_EQ(GetCodecRecord().lastDeleted, codec);
    EXPECT_FALSE(IsLoaded("FixtureCodec.dll"));
}

}  // namespace
