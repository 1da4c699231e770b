// libFuzzer target: a pasted text through the link reader and the level code's decoder, the
// same bytes again as a code's content with its checksum made right (so the search reaches the
// fields behind it), and a level the decoder accepts through the rule model and the solver. Besides
// not crashing: an accepted code is the one its level encodes to (one level, one code), and a
// solution found wins when played.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Log.h"
#include "GamePlay/Rules/BeamModel.h"
#include "GamePlay/Rules/LevelLayout.h"
#include "GamePlay/Rules/LevelSolver.h"
#include "Share/Base64Url.h"
#include "Share/Crc32.h"
#include "Share/LevelCode.h"
#include "Share/LevelLink.h"

namespace {
// A small search keeps each input quick; the decoder is what is under test.
constexpr std::size_t kMaxStates = 300;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Nothing here should log; a line would be noise, not a finding.
    Engine::Log::SetSink([](Engine::LogLevel, const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Tolvar::Share::LevelCode;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string pasted = Tolvar::Share::LevelLink::CodeFrom(text).value_or("");
    std::vector<uint8_t> content(data, data + std::min<size_t>(size, LevelCode::MaxLength));
    const uint32_t crc = Tolvar::Share::Crc32::Of(content.data(), content.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        content.push_back(static_cast<uint8_t>(crc >> shift));
    const std::string checked = Tolvar::Share::Base64Url::Encode(content);
    for (std::string_view code : {text, std::string_view(pasted), std::string_view(checked)}) {
        std::string error;
        const auto decoded = LevelCode::Decode(code, &error);
        if (!decoded) {
            if (error.empty()) std::abort();
            continue;
        }
        if (LevelCode::Encode(decoded->level, decoded->claimedFewest) != code) std::abort();
        const BeamModel model(LevelLayout::FromLevel(decoded->level));
        const LevelSolver::Result result = LevelSolver::Solve(model, kMaxStates);
        if (result.status == LevelSolver::Status::Solved &&
            !LevelSolver::Play(model, result.taps).won) {
            std::abort();
        }
    }
    return 0;
}
