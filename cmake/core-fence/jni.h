// Only the engine and the JNI entry (src/jni/) see the JVM's interface: the game
// core calls the host through engine/HostCall.h.
#error "jni.h is the hosts': the game core calls the host through engine/HostCall.h"
