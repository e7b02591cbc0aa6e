// The world files read into the game-state record, field by field as their layouts
// describe them, every write noted in an undo log when the reader keeps one.
#include <algorithm>

#include "common/fields.h"
#include "common/undo_log.h"
#include "world/data_layout.h"

namespace ostrel::layout {

// --- reading -------------------------------------------------------------------------------
namespace {

// Everything after a field on its line belongs to nobody: skip it so every field that
// follows still starts on its own line.
void end_line(FieldReader& in, int line_before) {
    if (in.line_number() == line_before && !in.at_end()) in.line();
}

void read_field(const Field& f, bool more_on_line, FieldReader& in, GameState& s, int index, UndoLog* undo) {
    const int start = in.line_number();
    switch (f.enc) {
    case Enc::Number: {
        auto v = static_cast<int16_t>(more_on_line ? in.number_in(f.lo, f.hi) : in.number_line(f.lo, f.hi));
        if (f.number) UndoLog::put(undo, *f.number(s, index), v);
        if (!more_on_line) return;
        break;
    }
    case Enc::Text: {
        std::string_view t = in.text_view();
        if (f.text) UndoLog::put(undo, *f.text(s, index), t);
        if (f.keyword_copy) UndoLog::put(undo, s.object_keyword.at(index), t);
        break;
    }
    case Enc::Line: {
        std::string_view t = in.line_view();
        if (f.keyword_copy) UndoLog::put(undo, s.object_keyword.at(index), t);
        if (f.text) UndoLog::put(undo, *f.text(s, index), t);
        if (f.shared) UndoLog::put(undo, *f.shared(s, index), in.keep(t));
        return;
    }
    case Enc::Exits: {
        // The log holds the section's rows of exits already (read_file keeps them whole).
        in.number_lines(&s.exits.at(index)[1], 6, f.lo, f.hi);
        return;
    }
    }
    if (!more_on_line) end_line(in, start);
}

// A field meant to follow on the line of the field before it, when that line has already
// ended ("question," with nothing after the comma): it is empty, and no line is consumed.
void read_missing_field(const Field& f, GameState& s, int index, UndoLog* undo) {
    if (f.enc == Enc::Number && f.number) UndoLog::put(undo, *f.number(s, index), 0);
    if ((f.enc == Enc::Text || f.enc == Enc::Line) && f.text) UndoLog::put(undo, *f.text(s, index), {});
    if (f.shared) UndoLog::put(undo, *f.shared(s, index), SharedText());
    if (f.keyword_copy) UndoLog::put(undo, s.object_keyword.at(index), {});
}

}  // namespace

void read_file(const FileLayout& f, FieldReader& in, GameState& s, const AfterSection& after, UndoLog* undo) {
    if (undo) {
        size_t shorts = 0, texts = 0, shared = 0, blocks = 0;
        for (const Section& sec : f.sections)
            for (const Field& fld : sec.fields) {
                const size_t n = static_cast<size_t>(sec.records());
                shorts += fld.number ? n : 0;
                texts += (fld.text ? n : 0) + (fld.keyword_copy ? n : 0);
                shared += fld.shared ? n : 0;
                blocks += fld.enc == Enc::Exits ? n * sizeof s.exits[0] : 0;
            }
        undo->expect(shorts, texts, shared, blocks);
    }
    for (const Section& sec : f.sections) {
        // Most sections give every field a line of its own: those need none of the
        // bookkeeping of fields that share a line.
        const bool shared_lines = std::ranges::any_of(sec.fields, &Field::same_line);
        const bool has_exits = std::ranges::any_of(sec.fields, [](const Field& fld) { return fld.enc == Enc::Exits; });
        if (undo && has_exits) {
            auto* const first = reinterpret_cast<char*>(&s.exits.at(sec.first));
            auto* const end = reinterpret_cast<char*>(&s.exits.at(sec.last) + 1);
            undo->keep_block(first, static_cast<size_t>(end - first));
        }
        if (!shared_lines) {
            for (int index = sec.first; index <= sec.last; ++index)
                for (const Field& fld : sec.fields) read_field(fld, false, in, s, index, undo);
            if (after) after(sec);
            continue;
        }
        for (int index = sec.first; index <= sec.last; ++index) {
            int line_start = in.line_number();
            for (size_t k = 0; k < sec.fields.size(); ++k) {
                const Field& fld = sec.fields[k];
                if (fld.same_line && in.line_number() != line_start) {
                    read_missing_field(fld, s, index, undo);
                    continue;
                }
                if (!fld.same_line) line_start = in.line_number();
                bool more = k + 1 < sec.fields.size() && sec.fields[k + 1].same_line;
                read_field(fld, more, in, s, index, undo);
            }
            // A line whose last field was followed by more: the rest is not ours.
            if (!sec.fields.empty() && sec.fields.back().same_line) end_line(in, line_start);
        }
        if (after) after(sec);
    }
}

void read_custom_wpn(FieldReader& in, GameState& s, UndoLog* undo) {
    int at = in.line_number();
    in.number_in(-32768, 32767);
    end_line(in, at);
    for (;;) {
        const int n = static_cast<int>(in.number_line(kCustomFirst, kCustomLast));
        UndoLog::put(undo, s.object_name.at(n), in.line_view());
        UndoLog::put(undo, s.object_description.at(n), in.line_view());
        if (n >= kCustomLast) break;
    }
    for (int n = kCustomFirst; n <= kCustomLast; ++n) UndoLog::put(undo, s.object_keyword.at(n), in.line_view());
}

void read_raw_lines(FieldReader& in, GameState& s, UndoLog* undo) {
    in.skip_lines(kRawKeptFirst - 1);
    for (int n = kRawKeptFirst; n <= kRawKeptLast; ++n) UndoLog::put(undo, s.raw_world_lines[n], in.line_view());
    in.skip_lines(kRawLines - kRawKeptLast);
}

}  // namespace ostrel::layout
