// The module with the program's own buffer integration for Wayland: loaded
// by GuardedApplication under Wayland only, it adds the integration to Qt's static
// plugins as it is loaded, where Qt's loader finds it by its key.
#define QT_STATICPLUGIN
#include <QObject>
#include <QStringList>
#include <QtPlugin>

// Qt's Wayland client plugin interfaces for buffer integrations, as the
// library Qt6WaylandClient (6.4 to 6.7) defines them; Debian 12 has no
// package with their headers. The library supplies the constructors, the
// destructors and the plugin's meta-object.
QT_BEGIN_NAMESPACE
class QPlatformOpenGLContext;
class QSurfaceFormat;
class QWindow;

namespace QtWaylandClient {
class QWaylandDisplay;
class QWaylandWindow;

class QWaylandClientBufferIntegration {
public:
    QWaylandClientBufferIntegration();
    virtual ~QWaylandClientBufferIntegration();
    virtual void initialize(QWaylandDisplay *display) = 0;
    virtual bool isValid() const;
    virtual bool supportsThreadedOpenGL() const;
    virtual bool supportsWindowDecoration() const;
    virtual QWaylandWindow *createEglWindow(QWindow *window) = 0;
    virtual QPlatformOpenGLContext *createPlatformOpenGLContext(const QSurfaceFormat &format,
                                                                QPlatformOpenGLContext *share) const = 0;
    enum NativeResource { EglDisplay, EglConfig, EglContext };
    virtual void *nativeResource(NativeResource resource);
    virtual void *nativeResourceForContext(NativeResource resource, QPlatformOpenGLContext *context);
};

// Declared by hand, not through Q_OBJECT: its meta-object is the library's.
class QWaylandClientBufferIntegrationPlugin : public QObject {
public:
    static const QMetaObject staticMetaObject;
    const QMetaObject *metaObject() const override;
    void *qt_metacast(const char *name) override;
    int qt_metacall(QMetaObject::Call call, int id, void **arguments) override;

    explicit QWaylandClientBufferIntegrationPlugin(QObject *parent = nullptr);
    ~QWaylandClientBufferIntegrationPlugin() override;
    virtual QWaylandClientBufferIntegration *create(const QString &key, const QStringList &parameters) = 0;
};
} // namespace QtWaylandClient
QT_END_NAMESPACE

namespace {

// Shared memory only: valid, with Qt's title bar, and without GL (a window
// or context that asks for GL gets none).
class RasterOnly final : public QtWaylandClient::QWaylandClientBufferIntegration {
public:
    void initialize(QtWaylandClient::QWaylandDisplay *) override {}
    bool isValid() const override { return true; }
    bool supportsThreadedOpenGL() const override { return false; }
    bool supportsWindowDecoration() const override { return true; }
    QtWaylandClient::QWaylandWindow *createEglWindow(QWindow *) override { return nullptr; }
    QPlatformOpenGLContext *createPlatformOpenGLContext(const QSurfaceFormat &,
                                                        QPlatformOpenGLContext *) const override
    {
        return nullptr;
    }
    void *nativeResource(NativeResource) override { return nullptr; }
    void *nativeResourceForContext(NativeResource, QPlatformOpenGLContext *) override { return nullptr; }
};

} // namespace

class RasterBuffersPlugin : public QtWaylandClient::QWaylandClientBufferIntegrationPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(
        IID "org.qt-project.Qt.WaylandClient.QWaylandClientBufferIntegrationFactoryInterface.5.3" FILE
            "RasterBuffersModule.json")
public:
    QtWaylandClient::QWaylandClientBufferIntegration *create(const QString &, const QStringList &) override
    {
        // Qt has read the variable that chose this integration: programs
        // started from here on choose their own again.
        qunsetenv("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION");
        return new RasterOnly;
    }
};

#include "RasterBuffersModule.moc"

Q_IMPORT_PLUGIN(RasterBuffersPlugin)
