/*
 * Puts a frameless QLineEdit in a Field and ties it both ways to a bound string. Changes of the
 * string reach the edit through the observer, and textChanged hands edits back; the comparison
 * between them ends the round trip.
 */
#include "DesignSystem/Controls/TextField.h"

#include "DesignSystem/Binding/Observer.h"
#include "DesignSystem/Controls/Field.h"

#include <QLineEdit>

namespace nelm {

View TextField(const QString& placeholder, Binding<QString> text) {
    return View([placeholder, text = std::move(text)](const Context& context) {
        auto* edit = new QLineEdit;
        auto* field = new Field(context, edit, {80, 160, unbounded});
        edit->setFrame(false);
        edit->setTextMargins(8, 0, 8, 0);
        edit->setPlaceholderText(placeholder);
        edit->setAccessibleName(placeholder);
        QPalette seeThrough;
        seeThrough.setColor(QPalette::Base, Qt::transparent);
        edit->setPalette(seeThrough);
        observe(field, text.get, [edit](const QString& current) {
            // Setting the same text again would move the cursor.
            if (edit->text() != current)
                edit->setText(current);
        });
        // With the field as its context object, the connection ends when the field is destroyed.
        QObject::connect(edit, &QLineEdit::textChanged, field, text.set);
        return field;
    });
}

} // namespace nelm
