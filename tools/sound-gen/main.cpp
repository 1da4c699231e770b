// lumora-soundgen: synthesises every sound effect and the music of the game at build time,
// so the repository holds recipes rather than recordings.
//
//   lumora-soundgen OUTDIR        write all WAV files into OUTDIR
//   lumora-soundgen --check DIR   verify the files in DIR; exit status 1 on any problem

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "SoundBank.h"
#include "SoundCheck.h"
#include "WavWriter.h"

namespace {

int Usage() {
    std::cerr << "usage: lumora-soundgen OUTDIR\n       lumora-soundgen --check DIR\n";
    return 2;
}

int Generate(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::cerr << "lumora-soundgen: cannot create " << dir << ": " << ec.message() << "\n";
        return 1;
    }
    const auto begin = std::chrono::steady_clock::now();
    for (const SoundGen::SoundBank::Clip& clip : SoundGen::SoundBank::Clips()) {
        const SoundGen::AudioBuffer buffer = SoundGen::SoundBank::Render(clip);
        std::string error;
        const std::string path = (std::filesystem::path(dir) / clip.file).string();
        if (!SoundGen::WavWriter::Write(path, buffer, error)) {
            std::cerr << "lumora-soundgen: " << error << "\n";
            return 1;
        }
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    std::printf("lumora-soundgen: %zu sounds written to %s in %.0f ms\n",
                SoundGen::SoundBank::Clips().size(), dir.c_str(), ms);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--check") {
        return SoundGen::SoundCheck::CheckDirectory(argv[2], std::cout);
    }
    if (argc != 2 || argv[1][0] == '-') return Usage();
    return Generate(argv[1]);
}
