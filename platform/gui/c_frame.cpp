#include "platform/gui/c_frame.h"

#include <string>
#include <utility>

#include "platform/gui/c_bitmap.h"
#include "platform/gui/c_button_state.h"
#include "platform/gui/c_draw_context.h"
#include "platform/gui/c_editor.h"
#include "platform/gui/c_popup_menu.h"
#include "platform/gui/c_text_edit.h"
#include "platform/gui/c_view.h"
#include "platform/gui/backend.h"

CFrame::CFrame(const CRect& size, void* systemWindow, CEditor* editor, CCoord scale)
    : size(size),
      scale(scale > 0 ? scale : 1),
      editor(editor),
      backend(gui::createFramePlatform(*this, size.width() * this->scale, size.height() * this->scale, systemWindow)) {}

CPoint CFrame::logical(const CPoint& window) const {
    // Rounded down also left of and above the window (a drag beyond it).
    const auto down = [this](CCoord v) { return v >= 0 ? v / scale : -((-v + scale - 1) / scale); };
    return CPoint(down(window.h), down(window.v));
}

CFrame::~CFrame() {
    // Closed mid-drag (a host closing the window, the plug-in going away):
    // the drag ends here, while the views and their listener are whole.
    if (CView* view = std::exchange(tracker, nullptr)) view->endTracking();
    endTextEdit(false);
    backend.reset();  // the window goes first
    for (CView* view : views) delete view;
    views.clear();
    if (background) background->forget();
}

bool CFrame::setBackground(CBitmap* bitmap) {
    if (bitmap) bitmap->remember();
    if (background) background->forget();
    background = bitmap;
    drawn = false;
    return true;
}

bool CFrame::addView(CView* view) {
    if (!view) return false;
    try {
        views.push_back(view);
    } catch (...) {
        // The frame owns every view handed to it, kept or not.
        delete view;
        throw;
    }
    view->setFrame(this);
    view->setDirty(true);
    return true;
}

CView* CFrame::getView(int index) const {
    if (index < 0 || index >= getNbViews()) return nullptr;
    return views[static_cast<size_t>(index)];
}

void* CFrame::getSystemWindow() const { return backend->window(); }

CDrawContext* CFrame::getDrawContext() const { return backend->context(); }

CColor CFrame::pixel(CCoord x, CCoord y) const { return backend->context()->getPixel(x, y); }

void CFrame::drawBackground(const CRect& area) {
    CDrawContext* context = backend->context();
    // Black where the background bitmap does not reach (missing or smaller
    // than the frame); filling under it too would double every redraw.
    const CRect painted =
        background ? area.intersected(CRect(0, 0, background->getWidth(), background->getHeight())) : CRect();
    if (painted != area) context->fillRect(area, kBlackCColor);
    if (background) background->draw(context, area, CPoint(area.left, area.top));
}

bool CFrame::ensureDrawn() {
    if (drawn) return false;
    CDrawContext* context = backend->context();
    const CRect all(0, 0, size.width(), size.height());
    drawBackground(all);
    for (CView* view : views) {
        view->takeDirty();
        view->draw(context);
    }
    if (menu) menu->draw(context);
    drawn = true;
    backend->present(all.scaled(scale));
    return true;
}

void CFrame::idle() {
    // The backend's events may end in this idle again (a drag lets the
    // editor idle); they are handled by the outer call.
    if (!processingEvents) {
        processingEvents = true;
        backend->processEvents();
        processingEvents = false;
    }
    if (ensureDrawn()) return;
    CDrawContext* context = backend->context();
    CRect changed;
    for (CView* view : views) {
        if (!view->takeDirty()) continue;
        drawBackground(view->getViewSize());
        view->draw(context);
        changed = changed.united(view->getViewSize());
    }
    if (menu && !changed.intersected(menu->area()).isEmpty()) {
        menu->draw(context);
        changed = changed.united(menu->area());
    }
    if (!changed.isEmpty()) backend->present(changed.scaled(scale));
}

void CFrame::openWebPage(const char* address) {
    if (address) backend->openWebPage(address);
}

void CFrame::drawView(CView* view) {
    if (!view || ensureDrawn()) return;
    view->takeDirty();
    drawBackground(view->getViewSize());
    view->draw(backend->context());
    backend->present(view->getViewSize().scaled(scale));
}

void CFrame::mouseDown(const CPoint& window, long buttons) {
    const InputScope input(*this);
    const CPoint where = logical(window);
    // A click anywhere leaves a field being edited.
    if (editing) endTextEdit(true);
    if (tracker) return;
    if (menu) {
        // A left click on a row chooses it; every click closes the menu.
        closePopupMenu((buttons & kLButton) ? menu->rowAt(where) : -1);
        return;
    }
    if (buttons & kRButton) {
        if (editor) editor->contextMenu(where);
        return;
    }
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        CView* view = *it;
        if (!view->getViewSize().pointInside(where)) continue;
        if (view->onMouseDown(backend->context(), where, buttons)) tracker = view;
        return;
    }
}

void CFrame::popupMenu(std::unique_ptr<CPopupMenu> newMenu, const CPoint& where) {
    if (menu) closePopupMenu(-1);
    if (!newMenu) return;
    menu = std::move(newMenu);
    menu->place(where, CRect(0, 0, size.width(), size.height()));
    if (ensureDrawn()) return;
    menu->draw(backend->context());
    backend->present(menu->area().scaled(scale));
}

void CFrame::closePopupMenu(int chosenRow) {
    const std::unique_ptr<CPopupMenu> closed = std::move(menu);
    if (!closed) return;
    // What the menu covered: the background and every view under it.
    CRect area = closed->area();
    if (drawn) {
        CDrawContext* context = backend->context();
        drawBackground(closed->area());
        for (CView* view : views) {
            if (view->getViewSize().intersected(closed->area()).isEmpty()) continue;
            view->takeDirty();
            view->draw(context);
            area = area.united(view->getViewSize());
        }
        backend->present(area.scaled(scale));
    }
    closed->choose(chosenRow);
}

void CFrame::mouseMoved(const CPoint& window, long buttons) {
    const InputScope input(*this);
    if (tracker) tracker->onMouseMoved(backend->context(), logical(window), buttons);
}

void CFrame::mouseUp(const CPoint& window, long buttons) {
    const InputScope input(*this);
    CView* view = tracker;
    tracker = nullptr;
    if (view) view->onMouseUp(backend->context(), logical(window), buttons);
}

void CFrame::beginTextEdit(CTextEdit* field) {
    if (!field) return;
    if (editing) endTextEdit(true);
    editing = field;
    backend->openTextEdit(field->getViewSize().scaled(scale), field->getText(), field->getFont());
}

void CFrame::endTextEdit(bool report) {
    const InputScope input(*this);
    CTextEdit* field = editing;
    if (!field) return;
    editing = nullptr;
    if (!report) {
        backend->closeTextEdit();
        field->setDirty(true);
        return;
    }
    const std::string typed = backend->textEditContent();
    backend->closeTextEdit();
    field->endEdit(backend->context(), typed.c_str());
}
