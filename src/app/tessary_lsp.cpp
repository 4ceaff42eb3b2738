// tessary-lsp: the language server for world files, over stdin and stdout.
#include "lsp/LspCommand.h"

#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#endif

int main(int argc, char** argv)
{
#ifdef _WIN32
    // The protocol counts bytes: no CR LF translation on the way in or out.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return tessary::lsp::runLspCommand(args, std::cin, std::cout, std::cerr);
}
