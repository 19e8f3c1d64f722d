#include "app/shell/main_window_sheets.h"

#include "app/shell/app_environment.h"
#include "app/shell/billing_inputs.h"
#include "app/shell/main_window_content.h"

#include <QDialog>
#include <QVBoxLayout>

namespace ondrila {

MainWindowSheets::MainWindowSheets(QWidget& window, AppEnvironment& environment, const MainWindowViews& views)
    : QObject(&window)
    , m_window(window)
    , m_environment(environment)
    , m_views(views)
{
    connect(&environment, &AppEnvironment::showsSettingsChanged, this, &MainWindowSheets::sync);
    followBillingInputs(environment, this, [this] { sync(); });
}

MainWindowSheets::~MainWindowSheets()
{
    delete m_settings.data();
    delete m_planPicker.data();
}

void MainWindowSheets::sync()
{
    const bool visible = m_window.isVisible();
    follow(m_settings, visible && m_environment.showsSettings(), m_views.settings, QStringLiteral("Settings"),
           [](AppEnvironment& environment) { environment.setShowsSettings(false); });
    const bool picker = presentsPlanPicker(billingInputs(m_environment).showsPicker, m_environment.showsSettings());
    follow(m_planPicker, visible && picker, m_views.planPicker, QStringLiteral("Plans"),
           [](AppEnvironment& environment) { billingInputs(environment).closePicker(); });
}

void MainWindowSheets::follow(QPointer<QDialog>& sheet, bool shown, const Factory& factory, const QString& title,
                              void (*closed)(AppEnvironment&))
{
    if (shown == bool(sheet))
        return;
    if (!shown) {
        QDialog* dialog = sheet;
        sheet = nullptr;
        dialog->disconnect(this);
        dialog->hide();
        dialog->deleteLater();
        return;
    }
    auto* dialog = new QDialog(&m_window);
    dialog->setWindowTitle(title);
    dialog->setWindowModality(Qt::WindowModal);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    if (factory) {
        if (QWidget* content = factory(m_environment))
            layout->addWidget(content);
    }
    sheet = dialog;
    // Closed by the user: the dialog goes, then the flag follows.
    connect(dialog, &QDialog::finished, this, [this, slot = &sheet, dialog, closed] {
        *slot = nullptr;
        dialog->disconnect(this);
        dialog->deleteLater();
        closed(m_environment);
    });
    dialog->open();
}

} // namespace ondrila
