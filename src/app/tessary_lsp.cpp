// tessary-lsp: the language server for world files, over stdin and stdout.
#include "lsp/ServerLoop.h"

#include <iostream>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

int main()
{
#ifdef _WIN32
    // The protocol counts bytes: no CR LF translation on the way in or out.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    std::ios::sync_with_stdio(false);
    tessary::lsp::LanguageServer server(TESSARY_VERSION);
    return tessary::lsp::runServerLoop(server, std::cin, std::cout);
}
