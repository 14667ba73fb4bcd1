#pragma once

#include "platform/vbhost/FileComponent.h"
#include "platform/workbench/FormPicture.h"

#include <QScrollArea>

#include <memory>
#include <utility>
#include <vector>

class QLabel;

namespace tavrolin::forms {
class Form;
class HeadlessWindowSystem;
}  // namespace tavrolin::forms

namespace tavrolin::workbench {

// The object window of a form or user control: a read-only picture of it from its file's Begin
// blocks, the form's caption above its client area at the file's size, each control at its place
// drawn by the control views (labels, frames, text boxes, combo boxes, check boxes, option
// buttons, command buttons) and any other kind as a box with its name. Nothing in it takes the
// keyboard or a click; a double click asks for the default event procedure of what it hit. Edits
// never reach the header: the picture is drawn again only when the file is read again.
class ObjectWindow : public QScrollArea {
    Q_OBJECT
public:
    explicit ObjectWindow(std::shared_ptr<vbhost::FileComponent> component, QWidget* parent = nullptr);
    ~ObjectWindow() override;

    const std::shared_ptr<vbhost::FileComponent>& Component() const { return component_; }
    // The form's client area, and its caption bar.
    QWidget* Surface() const { return surface_; }
    QLabel* Caption() const { return caption_; }
    // The widget drawn for a control (index -1 for one not in an array), or null.
    QWidget* ControlWidget(const QString& name, int index = -1) const;

signals:
    // A double click: the control's name and its default event, or an empty name and the
    // form's own default event.
    void EventRequested(const QString& object, const QString& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Clear();
    void Build();
    // Draws the picture again from the module's header (its file was read again).
    void Rebuild();

    std::shared_ptr<vbhost::FileComponent> component_;
    QWidget* frame_;
    QLabel* caption_;
    QWidget* surface_;
    std::unique_ptr<forms::HeadlessWindowSystem> windows_;
    std::unique_ptr<forms::Form> form_;  // the controls the views draw
    FormPicture picture_;
    std::vector<std::pair<QWidget*, std::size_t>> drawn_;
    std::size_t listener_ = 0;  // each widget and its control, in file order
};

}  // namespace tavrolin::workbench
