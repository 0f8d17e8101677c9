// Runs a fuzz target's entry once on each input file, as libFuzzer runs a
// corpus: the seed corpus and the inputs kept from earlier crashes become a
// test of every build, instrumented under the sanitizer build.
//   NAME-rejeu folder-or-file... [--facultatif folder]...
// A folder given after --facultatif may be missing (no input kept yet).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    std::vector<fs::path> entrees;
    for (int i = 1; i < argc; ++i) {
        bool facultatif = false;
        if (std::string(argv[i]) == "--facultatif" && i + 1 < argc) {
            facultatif = true;
            ++i;
        }
        const fs::path p(argv[i]);
        std::error_code err;
        if (facultatif && !fs::exists(p, err))
            continue;
        if (fs::is_directory(p, err)) {
            for (const auto& e : fs::recursive_directory_iterator(p, err))
                if (e.is_regular_file() && e.path().filename().string().front() != '.')
                    entrees.push_back(e.path());
        } else if (fs::is_regular_file(p, err)) {
            entrees.push_back(p);
        } else {
            std::fprintf(stderr, "%s: ni fichier ni dossier\n", argv[i]);
            return 2;
        }
    }
    if (entrees.empty()) {
        std::fprintf(stderr, "aucune entrée à rejouer\n");
        return 2;
    }
    std::sort(entrees.begin(), entrees.end());
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    for (const fs::path& p : entrees) {
        // Named before it runs: a crash's report then says which input.
        std::fprintf(stderr, "%s\n", p.c_str());
        std::ifstream f(p, std::ios::binary);
        const std::vector<char> octets{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(octets.data()), octets.size());
    }
    std::fprintf(stderr, "%zu entrées rejouées\n", entrees.size());
    return 0;
}
