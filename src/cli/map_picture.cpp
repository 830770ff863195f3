/*
 * Works out where everything on a world map goes and paints it. MapPainter holds the geometry: its
 * size and pictureOf use the same pitches and margins as the drawing methods, so sizes and places
 * can be asked for without drawing. drawWorldMap allocates the picture from that size, then paints
 * boards, exits, passages, and last the heading and legend, each over what came before. Pictures
 * from the board source must already have the scaled size, as they are pasted unchanged.
 */
#include "cli/map_picture.h"

#include <algorithm>
#include <optional>

namespace cli {

namespace {

using namespace world_map;

constexpr int MARGIN = 16;
constexpr int TEXT_HEIGHT = 14;
constexpr int GLYPH_WIDTH = 8;
constexpr int HEADING_HEIGHT = TEXT_HEIGHT + 10;
constexpr int FRAME = 2;
// 4 + 28 = 32 pixels: a frame reaches 4 pixels below the picture, and drawBoard starts the first
// line of text right under that.
constexpr int LABEL_HEIGHT = 2 * FRAME + 2 * TEXT_HEIGHT;  // two lines under each picture
constexpr int GAP_ACROSS = 40;                             // between pictures side by side
constexpr int GAP_DOWN = 28;                               // between a label and the picture below
// A frame ends 4 pixels outside its picture, so 6 keeps the arrow's ends off it. Across, 40 - 12 =
// 28 pixels remain for a full arrow.
constexpr int ARROW_CLEARANCE = 2 * FRAME + 2;  // between an arrow's ends and the pictures
constexpr int STUB_LENGTH = 14;

constexpr uint32_t BACKGROUND = 0x303030;  // no EGA colour, so that black boards stand out
constexpr int LABEL_COLOUR = 15;
constexpr int DAMAGED_COLOUR = 4;

// The frame that marks how a board was placed, and its label's colour; none for a board placed
// beside another by an exit.
std::optional<int> markColour(Placement placement) {
    switch (placement) {
        case Placement::START: return 15;
        case Placement::BY_EXIT: return std::nullopt;
        case Placement::NO_ROOM: return 14;
        case Placement::NOT_REACHED: return 13;
    }
    return std::nullopt;
}

int arrowColour(const ExitLink& exit) {
    // Tested before the agreement, so an exit to a missing board is red whatever the agreement
    // says.
    if (exit.toMissingBoard) return 12;
    switch (exit.agreement) {
        case Agreement::AGREES: return 10;
        case Agreement::DISAGREES: return 12;
        case Agreement::UNKNOWN: return 7;
    }
    return 7;
}

struct LegendLine {
    int colour;
    const char* text;
};

// The numbers repeat what markColour and arrowColour return, so a colour changed there must be
// changed here too. The map's size follows the table by itself.
constexpr LegendLine LEGEND[] = {
    {15, "White frame: the starting board."},
    {14, "Yellow: an exit leads here, but the cell on its side was taken."},
    {13, "Magenta: no exit from the starting board leads here."},
    {10, "Green arrow: an exit whose board leads back."},
    {12, "Red arrow: an exit whose board does not lead back, or leads to no board."},
    {7, "A number by an arrow: the board it leads to, placed elsewhere."},
    {7, "Lines: passages, in their colours, to the boards they lead to."},
};
constexpr int LEGEND_LINES = sizeof LEGEND / sizeof LEGEND[0];

// Up to two lines of `width` characters: the number and the title, broken at a blank where
// one falls in the first line.
std::vector<std::string> labelLines(int number, const std::string& title, size_t width) {
    const std::string text = std::to_string(number) + " " + title;
    if (text.size() <= width) return {text};
    // The search starts at index width, so a blank just past a full first line counts. "12 Hall of
    // Blood" at width 7 is cut at 7 into "12 Hall" and "of Bloo"; whatever exceeds the second line
    // is dropped.
    size_t cut = text.rfind(' ', width);
    if (cut == std::string::npos || cut == 0) cut = width;
    // A blank at the cut is left out, while a cut inside a word keeps that character for the
    // second line.
    const std::string second = text.substr(text[cut] == ' ' ? cut + 1 : cut, width);
    return {text.substr(0, cut), second};
}

class MapPainter {
public:
    MapPainter(const WorldLayout& layout, MapScale scale, const font::Font& font)
        : layout_(layout),
          scale_(scale),
          font_(font),
          width_(scaledWidth(scale)),
          height_(scaledHeight(scale)) {}

    PictureSize size(const std::string& heading) const {
        long long textWidth = static_cast<long long>(heading.size()) * GLYPH_WIDTH;
        for (const LegendLine& line : LEGEND)
            textWidth = std::max(
                textWidth, static_cast<long long>(std::string(line.text).size()) * GLYPH_WIDTH);
        // There is one gap fewer than there are columns: three columns of 120 pixels take 3 * 160
        // - 40 = 440.
        const long long gridWidth =
            static_cast<long long>(layout_.columns) * (width_ + GAP_ACROSS) - GAP_ACROSS;
        const long long gridHeight = static_cast<long long>(layout_.rows) * rowPitch() - GAP_DOWN;
        // The gap taken off after the last row is added again here, as the space between its
        // labels and the legend.
        return {2 * MARGIN + std::max(gridWidth, textWidth),
                gridTop() + gridHeight + GAP_DOWN + LEGEND_LINES * TEXT_HEIGHT + MARGIN};
    }

    // Where board `board`'s picture goes.
    Rect pictureOf(int board) const {
        const PlacedBoard& placed = layout_.boards[static_cast<size_t>(board)];
        // At a quarter, columns are 120 + 40 = 160 pixels apart and rows 88 + 32 + 28 = 148, so
        // column 1, row 1 starts at (176, 188).
        return {MARGIN + placed.column * (width_ + GAP_ACROSS), gridTop() + placed.row * rowPitch(),
                width_, height_};
    }

    void drawBoard(RgbPicture& out, int board, const MapBoard& shown) const {
        const Rect at = pictureOf(board);
        if (shown.picture) {
            paste(out, *shown.picture, {at.left, at.top});
        } else {
            fillRect(out, at, egaColour(DAMAGED_COLOUR));
            drawText(out, "damaged", {at.left + 2, at.top + 2}, LABEL_COLOUR, font_);
        }
        const std::optional<int> mark =
            markColour(layout_.boards[static_cast<size_t>(board)].placement);
        // Apart from the picture, so that it is not taken for the walls at a board's edge.
        if (mark)
            drawFrame(
                out, {at.left - FRAME, at.top - FRAME, at.width + 2 * FRAME, at.height + 2 * FRAME},
                FRAME, egaColour(*mark));
        const size_t labelWidth = static_cast<size_t>(std::max(width_ / GLYPH_WIDTH, 4));
        int y = at.bottom() + 1 + 2 * FRAME;
        for (const std::string& line : labelLines(board, shown.title, labelWidth)) {
            drawText(out, line, {at.left, y}, mark.value_or(LABEL_COLOUR), font_);
            y += TEXT_HEIGHT;
        }
    }

    // An arrow across the gap to the board beside, or a stub with the number of the board it
    // leads to. Each side has its own line, so that the two exits between neighbours do not
    // meet: east and south a third of the way along, west and north two thirds.
    void drawExit(RgbPicture& out, const ExitLink& exit) const {
        const Rect from = pictureOf(exit.from);
        const uint32_t colour = egaColour(arrowColour(exit));
        const int thickness = std::max(2, scale_.times + 1);
        const int across1 = from.top + height_ / 3;
        const int across2 = from.top + 2 * height_ / 3;
        const int down1 = from.left + width_ / 3;
        const int down2 = from.left + 2 * width_ / 3;
        // An arrow down leaves from under the label, not from the picture: it runs from 34 to 55
        // pixels below the picture's last row, and the next picture begins at 61.
        const int below = from.bottom() + LABEL_HEIGHT + 2;  // under the label
        const int nextTop = from.bottom() + 1 + LABEL_HEIGHT + GAP_DOWN;
        const int aboveLabel = from.top - GAP_DOWN + 2;  // under the label of the row above
        Point start, end, number;
        const std::string label = std::to_string(exit.to);
        const int labelWidth = static_cast<int>(label.size()) * GLYPH_WIDTH;
        switch (exit.side) {
            case EAST:
                start = {from.right() + ARROW_CLEARANCE, across1};
                end = {from.right() + GAP_ACROSS - ARROW_CLEARANCE, across1};
                number = {start.x, across1 - TEXT_HEIGHT - 2};
                break;
            case WEST:
                start = {from.left - ARROW_CLEARANCE, across2};
                end = {from.left - GAP_ACROSS + ARROW_CLEARANCE, across2};
                number = {start.x - labelWidth, across2 + 3};
                break;
            case SOUTH:
                start = {down1, below};
                end = {down1, nextTop - ARROW_CLEARANCE};
                number = {down1 + 4, below};
                break;
            case NORTH:
                start = {down2, from.top - ARROW_CLEARANCE};
                end = {down2, aboveLabel};
                number = {down2 + 4, aboveLabel};
                break;
        }
        if (!exit.beside) {
            // Clamping to both signs keeps the direction: going west, -28 becomes -14. The other
            // difference is 0 and stays 0, so the stub still runs straight across or down, as
            // drawArrow needs.
            end = {start.x + std::clamp(end.x - start.x, -STUB_LENGTH, STUB_LENGTH),
                   start.y + std::clamp(end.y - start.y, -STUB_LENGTH, STUB_LENGTH)};
            drawText(out, label, number, arrowColour(exit), font_);
        }
        drawArrow(out, start, end, thickness, colour);
    }

    // A line from the passage's cell to the nearest point of the board it leads to.
    void drawPassage(RgbPicture& out, const PassageLink& link) const {
        const int destination = link.passage.destination;
        // Has to come before pictureOf, which would index past the layout's boards for a missing
        // destination. A passage within one board gets no line.
        if (link.toMissingBoard || destination == link.from) return;
        const Rect from = pictureOf(link.from);
        // Cells count from 1, and the line starts at the cell's middle. Multiplying comes before
        // dividing, as times / divisor alone would be 0 at a quarter: there, x = 10 gives (72 + 4)
        // * 1 / 4 = 19 pixels from the left edge.
        const Point cell{from.left + ((link.passage.x - 1) * GLYPH_WIDTH + GLYPH_WIDTH / 2) *
                                         scale_.times / scale_.divisor,
                         from.top + ((link.passage.y - 1) * TEXT_HEIGHT + TEXT_HEIGHT / 2) *
                                        scale_.times / scale_.divisor};
        const Point end = pictureOf(destination).nearest(cell);
        const uint32_t colour = egaColour(passageLineColour(link.passage.colour));
        drawLine(out, cell, end, std::max(1, scale_.times), colour);
        fillRect(out, {end.x - 2, end.y - 2, 5, 5}, colour);
    }

    void drawHeadingAndLegend(RgbPicture& out, const std::string& heading) const {
        drawText(out, heading, {MARGIN, MARGIN}, LABEL_COLOUR, font_);
        int y = out.height - MARGIN - LEGEND_LINES * TEXT_HEIGHT;
        for (const LegendLine& line : LEGEND) {
            drawText(out, line.text, {MARGIN, y}, line.colour, font_);
            y += TEXT_HEIGHT;
        }
    }

private:
    static int gridTop() { return MARGIN + HEADING_HEIGHT; }
    int rowPitch() const { return height_ + LABEL_HEIGHT + GAP_DOWN; }

    // Held by reference, like the font: both must outlive the painter.
    const WorldLayout& layout_;
    MapScale scale_;
    const font::Font& font_;
    int width_;
    int height_;
};

}  // namespace

int passageLineColour(uint8_t attribute) {
    // 0x1E gives 14, 0x40 gives 4, and 0x80 gives 8 because the top bit is masked out. The result
    // is never 0, so no line is black.
    if ((attribute & 0x0F) != 0) return attribute & 0x0F;
    if ((attribute & 0x70) != 0) return (attribute >> 4) & 0x07;
    return 8;
}

int scaledWidth(MapScale scale) {
    const int pixels = BOARD_PICTURE_WIDTH * scale.times;
    // Rounds up, to match shrunk, which keeps a block cut short as a pixel: 480 at 1/7 gives 486 /
    // 7 = 69.
    return (pixels + scale.divisor - 1) / scale.divisor;
}

int scaledHeight(MapScale scale) {
    const int pixels = PICTURE_HEIGHT * scale.times;
    return (pixels + scale.divisor - 1) / scale.divisor;
}

Rect boardPictureAt(const WorldLayout& layout, int board, MapScale scale) {
    // pictureOf reads no glyphs, so an empty font will do; the painter needs only a font to refer
    // to.
    const font::Font noFont{};
    return MapPainter(layout, scale, noFont).pictureOf(board);
}

PictureSize mapPictureSize(const WorldLayout& layout, const std::string& heading, MapScale scale) {
    const font::Font noFont{};
    return MapPainter(layout, scale, noFont).size(heading);
}

RgbPicture drawWorldMap(const WorldLayout& layout, const MapBoardSource& boards,
                        const std::string& heading, MapScale scale, const font::Font& font) {
    const MapPainter painter(layout, scale, font);
    const PictureSize size = painter.size(heading);
    // Narrowing to int relies on the caller having held the size against MAX_MAP_PIXELS first, as
    // mapPicture does.
    RgbPicture out(static_cast<int>(size.width), static_cast<int>(size.height), BACKGROUND);
    // Each board's picture is asked for, pasted and released before the next. Passage lines may
    // cross other boards, so they have to wait until the last picture is in place.
    for (size_t board = 0; board < layout.boards.size(); ++board)
        painter.drawBoard(out, static_cast<int>(board), boards(static_cast<int>(board)));
    for (const ExitLink& exit : layout.exits) painter.drawExit(out, exit);
    for (const PassageLink& passage : layout.passages) painter.drawPassage(out, passage);
    painter.drawHeadingAndLegend(out, heading);
    return out;
}

}  // namespace cli
