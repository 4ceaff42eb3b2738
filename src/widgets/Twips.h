#pragma once

namespace tessary {

// Window and control sizes are laid out in twips; 15 twips make one pixel
// at 96 dots per inch.
constexpr int twips(int t)
{
    return (t + 7) / 15;
}

} // namespace tessary
