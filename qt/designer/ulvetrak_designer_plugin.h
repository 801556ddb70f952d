#pragma once
// The Qt Designer plugin of UlvetrakWidget: puts the widget on Designer's
// widget box (group "Display Widgets", with an icon the control draws), so
// that its properties are edited in the property editor and stored in .ui
// files, and so that QUiLoader builds it from them.
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

class ulvetrak_designer_plugin : public QObject, public QDesignerCustomWidgetInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetInterface")
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    explicit ulvetrak_designer_plugin(QObject* parent = nullptr);

    QString name() const override;
    QString group() const override;
    QString toolTip() const override;
    QString whatsThis() const override;
    QString includeFile() const override;
    QIcon icon() const override;
    bool isContainer() const override;
    QWidget* createWidget(QWidget* parent) override;
    QString domXml() const override;
};
