#include "platform/workbench/FormPicture.h"

#include <algorithm>

namespace tavrolin::workbench {

namespace {

bool Is(const QString& word, const char* keyword) {
    return word.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
}

// The value of `Key = value`: a quoted string (doubled quotes inside), or the word before
// blanks or a comment; `key` stays empty for a line without "=".
QString ValueOf(const QString& line, QString& key) {
    const qsizetype equals = line.indexOf(u'=');
    if (equals <= 0) return {};
    key = line.left(equals).trimmed();
    const QString rest = line.mid(equals + 1).trimmed();
    if (rest.startsWith(u'"')) {
        QString text;
        for (qsizetype i = 1; i < rest.size(); ++i) {
            if (rest[i] != u'"') {
                text += rest[i];
            } else if (i + 1 < rest.size() && rest[i + 1] == u'"') {
                text += u'"';
                ++i;
            } else {
                break;
            }
        }
        return text;
    }
    // A text kept in the .frx beside the file ($"frmMain.frx":0000) is not read here.
    if (rest.startsWith(QLatin1String("$\""))) return {};
    qsizetype end = 0;
    while (end < rest.size() && !rest[end].isSpace() && rest[end] != u'\'') ++end;
    return rest.left(end);
}

void Take(FormPicture& picture, PictureControl* control, const QString& key, const QString& value) {
    bool number = false;
    const int twips = value.toInt(&number);
    if (!control) {
        if (Is(key, "Caption")) picture.caption = value;
        else if (Is(key, "ClientWidth") && number) picture.clientWidth = twips;
        else if (Is(key, "ClientHeight") && number) picture.clientHeight = twips;
        return;
    }
    const bool text = control->type.endsWith(QLatin1String(".TextBox"), Qt::CaseInsensitive) ||
                      control->type.endsWith(QLatin1String(".ComboBox"), Qt::CaseInsensitive);
    if (Is(key, text ? "Text" : "Caption")) control->caption = value;
    else if (Is(key, "Index") && number) control->index = twips;
    else if (Is(key, "Left") && number) control->rect.Left = twips;
    else if (Is(key, "Top") && number) control->rect.Top = twips;
    else if (Is(key, "Width") && number) control->rect.Width = twips;
    else if (Is(key, "Height") && number) control->rect.Height = twips;
}

}  // namespace

FormPicture ReadFormPicture(const QStringList& header) {
    FormPicture picture;
    std::vector<int> open;  // the control of each Begin block open, -1 for the outermost
    int properties = 0;     // BeginProperty blocks open
    for (const QString& raw : header) {
        const QString line = raw.trimmed();
        const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        if (words.isEmpty()) continue;
        const QString& first = words.front();
        if (Is(first, "BeginProperty")) {
            ++properties;
        } else if (Is(first, "EndProperty")) {
            properties = std::max(0, properties - 1);
        } else if (Is(first, "Begin") && words.size() >= 3) {
            if (open.empty()) {
                picture.type = words[1];
                picture.name = words[2];
                open.push_back(-1);
                continue;
            }
            PictureControl control;
            control.type = words[1];
            control.name = words[2];
            control.container = open.back();
            picture.controls.push_back(std::move(control));
            open.push_back(static_cast<int>(picture.controls.size()) - 1);
        } else if (Is(first, "End") && words.size() == 1) {
            if (!open.empty()) open.pop_back();
            properties = 0;
        } else if (properties == 0 && !open.empty()) {
            QString key;
            const QString value = ValueOf(line, key);
            if (!key.isEmpty())
                Take(picture, open.back() >= 0 ? &picture.controls[static_cast<std::size_t>(open.back())] : nullptr,
                     key, value);
        }
    }
    // Each place from its container's to the form's (a container comes before what it holds).
    for (PictureControl& control : picture.controls)
        if (control.container >= 0) {
            const forms::TwipRect& outer = picture.controls[static_cast<std::size_t>(control.container)].rect;
            control.rect.Left += outer.Left;
            control.rect.Top += outer.Top;
        }
    return picture;
}

}  // namespace tavrolin::workbench
