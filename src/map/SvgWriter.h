#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessary::map {

// Writes an SVG document element by element: numbers with at most one
// decimal, text escaped for XML (bytes from 0x80 up taken as Latin-1, the
// way world files are written; control characters dropped).
class SvgWriter {
public:
    using Attributes = std::vector<std::pair<std::string_view, std::string>>;

    SvgWriter(double width, double height);

    void openGroup(const Attributes& attributes);
    void closeGroup();
    void element(std::string_view name, const Attributes& attributes);
    void text(double x, double y, std::string_view content, const Attributes& attributes = {});

    // The document, closed.
    std::string finish();

    static std::string number(double value);
    static std::string escaped(std::string_view text);
    // "x1,y1 x2,y2 ..."
    template <typename Points>
    static std::string pointList(const Points& points)
    {
        std::string list;
        for (const auto& p : points) {
            if (!list.empty())
                list += ' ';
            list += number(p.x) + ',' + number(p.y);
        }
        return list;
    }

private:
    void attributesOf(const Attributes& attributes);
    void indent();

    std::string m_out;
    int m_depth = 1;
};

} // namespace tessary::map
