#pragma once
// The graphics objects a metafile creates and the table of slots they live in.
// A new object takes the lowest free slot; records refer to objects by slot number.
#include <QColor>
#include <QImage>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <queue>
#include <variant>
#include <vector>

namespace lv::wmf {

enum PenStyle : uint16_t { PsSolid = 0, PsDash = 1, PsDot = 2, PsDashDot = 3, PsDashDotDot = 4, PsNull = 5, PsInsideFrame = 6 };
enum BrushStyle : uint16_t { BsSolid = 0, BsNull = 1, BsHatched = 2, BsPattern = 3, BsDibPattern = 5, BsDibPatternPt = 6 };

struct Pen
{
    uint16_t style = PsSolid;
    int width = 0; // logical units; 0 is one device pixel
    QColor colour = Qt::black;
};

struct Brush
{
    uint16_t style = BsSolid;
    QColor colour = Qt::white;
    uint16_t hatch = 0;
    QImage pattern;
};

struct Font
{
    int height = 0; // negative: character height; positive: cell height; 0: default
    int width = 0;
    int escapement = 0; // tenths of a degree, counter-clockwise
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    uint8_t charset = 0;
    uint8_t pitchAndFamily = 0;
    QString face;
};

struct Palette
{
    std::vector<QRgb> colours;
};

// Regions, old-style bitmaps and such hold a slot but are not drawn with.
struct OtherObject
{
};

using Object = std::variant<OtherObject, Pen, Brush, Font, Palette>;

class ObjectTable
{
public:
    // Slot numbers at or above this are never valid.
    static constexpr size_t MaxSlots = 0xFFFF;

    explicit ObjectTable(size_t declaredSlots) : slots_(std::min(declaredSlots, MaxSlots))
    {
        // Ascending order is already a heap with the lowest number on top.
        std::vector<size_t> numbers(slots_.size());
        for (size_t i = 0; i < numbers.size(); ++i)
            numbers[i] = i;
        free_ = FreeSlots(std::greater<size_t>(), std::move(numbers));
    }

    // Puts the object in the lowest free slot; a table that is full grows, as writers
    // often declare too few slots.  False when no slot number is left.  The free slots are
    // kept in a heap: a file of a million creations must not search the table each time.
    bool add(Object object)
    {
        if (!free_.empty()) {
            slots_[free_.top()] = std::move(object);
            free_.pop();
            return true;
        }
        if (slots_.size() >= MaxSlots)
            return false;
        slots_.push_back(std::move(object));
        return true;
    }

    bool inRange(size_t index) const { return index < slots_.size(); }
    // Null for a free slot.
    const Object *at(size_t index) const { return inRange(index) && slots_[index] ? &*slots_[index] : nullptr; }
    void remove(size_t index)
    {
        if (inRange(index) && slots_[index]) {
            slots_[index].reset();
            free_.push(index);
        }
    }

private:
    using FreeSlots = std::priority_queue<size_t, std::vector<size_t>, std::greater<size_t>>;
    std::vector<std::optional<Object>> slots_;
    FreeSlots free_;
};

} // namespace lv::wmf
