/*
 * Second half of a two-step type choice: the caller has already fixed the source type as From, and
 * this code turns the destination's run-time type id into a static type, then hands the run to the
 * matching CastHelper. An id the visitor does not match ends in a conversion failure.
 */
#include <cstdint>

#include "Conversion/TypeDispatch.h"
#include "Qel/CastHelper.h"

namespace Qel {

template <typename From>
Status CastCopyTemplate(const From* src, const TypeInfo& dstType, void* dst, std::uint64_t count) {
    static constexpr const char* kFunction = "Qel::CastCopyTemplate";
    return detail::VisitTypeId(
        dstType.GetTypeId(),
        [&](auto toTag) {
            using To = typename decltype(toTag)::type;
            // count is in components, not elements: one 3x4 matrix arrives as 12. For a String
            // destination, dst is a single object whose "[3,4]" prefix is already written and gets
            // appended to.
            return CastHelper<From, To>::Copy(src, static_cast<To*>(dst), count);
        },
        [] { return QEL_CONVERSION_FAILURE(nullptr, kFunction); });
}

// The template body is visible only here, so a source type without a line below fails at link
// time.
template Status CastCopyTemplate(const String*, const TypeInfo&, void*, std::uint64_t);
template Status CastCopyTemplate(const bool*, const TypeInfo&, void*, std::uint64_t);
template Status CastCopyTemplate(const std::uint8_t*, const TypeInfo&, void*, std::uint64_t);
template Status CastCopyTemplate(const std::int8_t*, const TypeInfo&, void*, std::uint64_t);
template Status CastCopyTemplate(const std::uint16_t*, const TypeInfo&, void*, std::uint64_t);
template Status CastCopyTemplate(const std::int16_t*, const TypeInfo&, void*, std::uint64_t);
template Status CastCopyTemplate(const std::uint32_t*, const TypeInfo&, void*, std::uint64_t);
template Status CastCopyTemplate(const std::int32_t*, const TypeInfo&, void*, std::uint64_t);
template Status CastCopyTemplate(const std::uint64_t*, const TypeInfo&, void*, std::uint64_t);
template Status CastCopyTemplate(const std::int64_t*, const TypeInfo&, void*, std::uint64_t);
template Status CastCopyTemplate(const float*, const TypeInfo&, void*, std::uint64_t);
template Status CastCopyTemplate(const double*, const TypeInfo&, void*, std::uint64_t);

}  // namespace Qel
