// Build-time tool: writes a C++ source file that holds the bytes of one file as a character array
// (g++ 12 has no #embed). A string literal compiles several times faster than a list of numbers.
//
//   merovan_embed_bytes <output.cpp> <symbol> <input file>
//
// The output defines, in namespace merovan::embedded, `const char <symbol>[]` (the bytes and one
// NUL after them) and `const std::size_t <symbol>_size` (the file's length).

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: merovan_embed_bytes <output.cpp> <symbol> <input file>\n";
        return 2;
    }
    const std::string output_path = argv[1];
    const std::string symbol = argv[2];
    std::ifstream input(argv[3], std::ios::binary);
    if (!input) {
        std::cerr << "merovan_embed_bytes: cannot read " << argv[3] << "\n";
        return 1;
    }
    const std::string bytes((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());

    std::string out;
    out.reserve(bytes.size() * 4 + bytes.size() / 16 + 512);
    out += "// Generated at build time from ";
    out += argv[3];
    out += "; do not edit.\n#include <cstddef>\nnamespace merovan::embedded {\nextern const char ";
    out += symbol + "[];\nextern const std::size_t " + symbol + "_size;\nconst char " + symbol + "[] =\n";
    char escape[5];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i % 64 == 0) out += i == 0 ? "\"" : "\"\n\"";
        // Octal escapes of three digits end by themselves, whatever byte follows.
        std::snprintf(escape, sizeof escape, "\\%03o", static_cast<unsigned char>(bytes[i]));
        out += escape;
    }
    out += bytes.empty() ? "\"\";\n" : "\";\n";
    out += "const std::size_t " + symbol + "_size = " + std::to_string(bytes.size()) +
           ";\n}  // namespace merovan::embedded\n";

    // Written through a temporary file, so an interrupted build never leaves half a source behind.
    const std::string temp_path = output_path + ".tmp";
    {
        std::ofstream output(temp_path, std::ios::binary | std::ios::trunc);
        output << out;
        if (!output) {
            std::cerr << "merovan_embed_bytes: cannot write " << temp_path << "\n";
            return 1;
        }
    }
    if (std::rename(temp_path.c_str(), output_path.c_str()) != 0) {
        std::cerr << "merovan_embed_bytes: cannot rename " << temp_path << "\n";
        return 1;
    }
    return 0;
}
