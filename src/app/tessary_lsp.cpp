// tessary-lsp: the language server for world files, over stdin and stdout.
#include "lsp/ServerLoop.h"

#include <iostream>

int main()
{
    std::ios::sync_with_stdio(false);
    tessary::lsp::LanguageServer server(TESSARY_VERSION);
    return tessary::lsp::runServerLoop(server, std::cin, std::cout);
}
