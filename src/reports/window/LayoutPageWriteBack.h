#pragma once

class DrawRect;
class LayoutEditorHost;
class TextRect;

// The layout editor's write-back: the page's edited items written into the
// report's layout through LayoutWriteBack, one at a time or all those with
// a change not yet written.
class LayoutPageWriteBack {
public:
    explicit LayoutPageWriteBack(LayoutEditorHost& window);

    // Writes an edited item's place and size back into the layout: the
    // title into its own values, a field into its row (a right-aligned one
    // by its right edge), a drawn item into its row; a footer item's top is
    // kept below the footer's top. Labels follow their fields.
    void WriteBack(DrawRect* item);
    // Write one changed item into the report's layout (see LayoutWriteBack):
    // a text item needing it (a label through its field), a dirty line or
    // rectangle, the title item. They do not mark the layout changed.
    bool UpdateFldArray(TextRect* item);
    bool UpdateDrawItemArray(DrawRect* item);
    bool UpdateTitle();
    // Writes every item of the page with a change not yet in the layout;
    // marks the layout changed when one was written. Runs before a template
    // is saved.
    int FlushPendingEdits();

private:
    LayoutEditorHost& m_window;
};
