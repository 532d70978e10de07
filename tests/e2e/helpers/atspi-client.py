#!/usr/bin/python3
# A screen reader's view of Velkor, through the accessibility bus's client library (libatspi, as
# python3-pyatspi wraps it). The end-to-end tests run it, one command a run, and read what it prints:
#
#   tree                  every object under Velkor's application: depth, role, name, states, interfaces,
#                         and its place among its kind (the attributes posinset and setsize) as "K of N"
#   extents               the frame's extents on screen: x y width height
#   press N               presses the current page's push button N (0-2) with the "click" action
#   select-tab N          chooses tab N through the tab list's Selection; prints the page then shows
#                         and its buttons
#   watch                 prints "ready", then each focus, selection, children and window event,
#                         until it is ended
#   bus-address           asks the session bus for the accessibility bus (starting its launcher,
#                         which publishes it on the root window too) and prints its address
#   wait-gone [SECONDS]   waits (ten seconds at most) until Velkor has left the desktop's
#                         applications; prints "gone", or "still there"
#   churn N               N times over: chooses each tab in turn, walks the tree meanwhile, and asks
#                         the buttons of the page just left for their names and states; prints the
#                         errors it met and "churned"
#   call PATH...          calls GetRole on each of Velkor's object paths straight over the bus; prints
#                         "answered" or the error's name for each
#   call-with PATH INTERFACE MEMBER ARGUMENTS
#                         calls a method straight over the bus with ARGUMENTS (a GVariant tuple's
#                         text, "()" for none); prints "answered" or the error's name
#   text OFFSET...        reads the current page's description through its Text interface: prints
#                         "text TEXT", "count N", "line TEXT START END", and for each offset
#                         "word OFFSET TEXT START END" (the word there) and "word-start OFFSET TEXT
#                         START END" (to the next word's start)
#   flood SECONDS N       N clients, each on a connection of its own, walk Velkor's objects straight over
#                         the bus and ask each for its children, states, extents and properties, as fast
#                         as they are answered, for SECONDS: prints "ready" once all have connected, then
#                         "calls N", "timeouts N" (calls not answered within 2 s) and "errors N" (other
#                         errors: objects gone meanwhile)
#   walks SECONDS         walks the tree through libatspi, as a reader does after each change, over and
#                         over for SECONDS: prints "ready" as it begins, "walked N" at the end
#   introspect            walks Velkor's objects straight over the bus and introspects each (as
#                         busctl and gdbus introspect do): prints "role ROLE INTERFACES" for each role,
#                         "mismatch ROLE" where that differs from what GetInterfaces answers, and
#                         "method INTERFACE MEMBER IN OUT" and "property INTERFACE NAME TYPE" for each
#                         interface met
#   points STEP           asks the frame straight over the bus what is at each point of a grid STEP
#                         pixels apart over its extents (GetAccessibleAtPoint), and whether the frame's
#                         children reach each object given (GetChildren, down from the frame): prints
#                         "unreached ROLE NAME X Y INDEX" (its GetIndexInParent) for each object they do
#                         not or whose index in its parent is none, "given ROLE NAME" for each
#                         object given that they reach, then "points N objects M" (M distinct objects)
#   at X Y [X Y ...]      asks the frame straight over the bus what is at each point, in screen
#                         coordinates (GetAccessibleAtPoint), as a reader's mouse review does: prints
#                         "ROLE NAME" for each, or "nothing"
#   send-calls NAME N     sends N calls of Introspect to the application of NAME (Velkor's name on the bus,
#                         which it need not answer meanwhile) straight over the bus, all at once and without
#                         waiting for their answers (each some KiB); prints "ready" once the bus has them
#                         all, then keeps the connection until it is ended
#   bus-name              prints Velkor's name on the accessibility bus (a new one each time it joins)
#   hostile               for every method and property of every interface an object of Velkor's offers,
#                         calls it straight over the bus with outsized and malformed arguments (names of
#                         1 KiB and 1 MiB, noncharacters, combining marks, a right-to-left override, wrong
#                         types, extreme numbers, one argument more or fewer), and on paths of 1 MiB that
#                         name no object: prints for each
#                         "case INTERFACE.MEMBER CASE ANSWER MILLISECONDS TEXT-BYTES" (the answer or the
#                         error's name, and the error's text's length in UTF-8 bytes)
#   get PATH-OF INTERFACE PROPERTY
#                         Properties.Get straight over the bus on the first object (down from the frame)
#                         whose "ROLE NAME" is PATH-OF; prints "answered VALUE" or the error's name
#
# Each command ends with 0 when it did what it says, 1 with a reason otherwise.
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# get_action_name is what Debian 12's libatspi has; its newer name is not there yet.
warnings.filterwarnings("ignore", category=DeprecationWarning)


def fail(reason):
    print("error: " + reason, flush=True)
    sys.exit(1)


def velkor(timeout=10.0):
    end = time.monotonic() + timeout
    while True:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_name() == "Velkor":
                return app
        if time.monotonic() >= end:
            return None
        time.sleep(0.1)


def states_of(accessible):
    states = accessible.get_state_set().get_states()
    return sorted(Atspi.StateType(s).value_nick for s in states)


def children(accessible):
    return [accessible.get_child_at_index(i) for i in range(accessible.get_child_count())]


def find(accessible, role):
    if accessible.get_role() == role:
        return accessible
    for child in children(accessible):
        found = find(child, role)
        if found is not None:
            return found
    return None


def describe(accessible):
    try:
        return "%s\t%s" % (accessible.get_role_name(), accessible.get_name())
    except GLib.Error as error:
        return "gone\t%s" % error.message


def place_of(accessible):
    attributes = accessible.get_attributes() or {}
    if "posinset" not in attributes and "setsize" not in attributes:
        return ""
    return "%s of %s" % (attributes.get("posinset", "?"), attributes.get("setsize", "?"))


def print_tree(accessible, depth=0):
    print("%d\t%s\t%s\t%s\t%s" % (depth, describe(accessible), ",".join(states_of(accessible)),
                                  ",".join(accessible.get_interfaces()), place_of(accessible)), flush=True)
    for child in children(accessible):
        print_tree(child, depth + 1)


def frame_of(app):
    frame = find(app, Atspi.Role.FRAME)
    if frame is None:
        fail("no frame")
    return frame


def current_page(app):
    for child in children(frame_of(app)):
        if child.get_role() == Atspi.Role.PANEL and "showing" in states_of(child):
            return child
    fail("no page is showing")


def page_buttons(page):
    return [c for c in children(page) if c.get_role() == Atspi.Role.PUSH_BUTTON]


def wait_for(condition, timeout=10.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if condition():
            return True
        time.sleep(0.05)
    return False


def watch():
    names = ["object:state-changed:focused", "focus:", "object:state-changed:selected",
             "object:selection-changed", "object:children-changed", "window:activate", "window:deactivate"]

    def on_event(event):
        print("%s\t%d\t%s" % (event.type, event.detail1, describe(event.source)), flush=True)

    listener = Atspi.EventListener.new(on_event)
    for name in names:
        listener.register(name)

    GLib.idle_add(lambda: print("ready", flush=True) and False)
    GLib.MainLoop().run()


def walk(accessible):
    """Every object under this one, read as a reader reads it; an object gone midway is passed over."""
    try:
        accessible.get_name()
        states_of(accessible)
        for child in children(accessible):
            if child is not None:
                walk(child)
    except GLib.Error:
        pass


def churn(app, rounds):
    tabs = find(app, Atspi.Role.PAGE_TAB_LIST)
    errors = set()
    for _ in range(rounds):
        for index in list(range(tabs.get_child_count())) + [0]:
            left = page_buttons(current_page(app))
            tabs.select_child(index)
            walk(app)
            for button in left:
                try:
                    button.get_extents(Atspi.CoordType.SCREEN)  # never from the client's cache
                except GLib.Error as error:
                    errors.add(error.message)
    for error in sorted(errors):
        print("error\t" + error, flush=True)
    print("churned", flush=True)


def main(arguments):
    if not arguments:
        fail("no command")
    command = arguments[0]

    if command == "watch":
        if velkor() is None:
            fail("Velkor is not among the desktop's applications")
        return watch()

    if command == "bus-address":
        print(accessibility_bus_address(), flush=True)
        return 0

    if command == "send-calls":
        return send_calls(arguments[1], int(arguments[2]))

    if command == "wait-gone":
        timeout = float(arguments[1]) if len(arguments) > 1 else 10.0
        gone = wait_for(lambda: velkor(timeout=0.0) is None, timeout)
        print("gone" if gone else "still there", flush=True)
        return 0

    app = velkor()
    if app is None:
        fail("Velkor is not among the desktop's applications")

    if command == "tree":
        print_tree(app)
    elif command == "extents":
        e = frame_of(app).get_extents(Atspi.CoordType.SCREEN)
        print("%d %d %d %d" % (e.x, e.y, e.width, e.height), flush=True)
    elif command == "press":
        buttons = page_buttons(current_page(app))
        button = buttons[int(arguments[1])]
        if button.get_action_name(0) != "click" or button.get_n_actions() != 1:
            fail("the button's one action is not click")
        print("pressed\t%s\t%s" % (button.get_name(), button.do_action(0)), flush=True)
    elif command == "select-tab":
        index = int(arguments[1])
        tabs = find(app, Atspi.Role.PAGE_TAB_LIST)
        name = tabs.get_child_at_index(index).get_name()
        if not tabs.select_child(index):
            fail("the tab list refused to select tab %d" % index)
        if not wait_for(lambda: current_page(app).get_name() == name and tabs.is_child_selected(index)):
            fail("page %s did not show" % name)
        selected = tabs.get_selected_child(0)
        print("page\t%s\tselected\t%s\t%d" % (name, selected.get_name(), tabs.get_n_selected_children()), flush=True)
        for button in page_buttons(current_page(app)):
            print("button\t%s\t%s" % (button.get_name(), ",".join(states_of(button))), flush=True)
    elif command == "churn":
        churn(app, int(arguments[1]))
    elif command == "call":
        for path in arguments[1:]:
            print("%s\t%s" % (path, call_on_velkor(path, "GetRole")), flush=True)
    elif command == "call-with":
        print(call_with(*arguments[1:5]), flush=True)
    elif command == "flood":
        flood(float(arguments[1]), int(arguments[2]))
    elif command == "walks":
        walks(app, float(arguments[1]))
    elif command == "introspect":
        introspect()
    elif command == "text":
        read_text(app, [int(offset) for offset in arguments[1:]])
    elif command == "points":
        points(int(arguments[1]))
    elif command == "at":
        objects_at([int(value) for value in arguments[1:]])
    elif command == "get":
        get_property(*arguments[1:4])
    elif command == "bus-name":
        print(velkor_on_bus()[0], flush=True)
    elif command == "hostile":
        hostile()
    else:
        fail("unknown command " + command)
    return 0


def accessibility_bus_address():
    gi.require_version("Gio", "2.0")
    from gi.repository import Gio

    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    return session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                             None, None, 0, 5000, None).unpack()[0]


def velkor_on_bus():
    """Velkor's bus name on the accessibility bus, and a function that calls a method straight over it."""
    gi.require_version("Gio", "2.0")
    from gi.repository import Gio

    address = accessibility_bus_address()
    flags = Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION
    bus = Gio.DBusConnection.new_for_address_sync(address, flags, None, None)

    def call(name, object_path, interface, member, args=None):
        return bus.call_sync(name, object_path, interface, member, args, None, 0, 2000, None).unpack()

    for name, root in call("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root",
                           "org.a11y.atspi.Accessible", "GetChildren")[0]:
        title = call(name, root, "org.freedesktop.DBus.Properties", "Get",
                     GLib.Variant("(ss)", ("org.a11y.atspi.Accessible", "Name")))[0]
        if title == "Velkor":
            return name, call
    fail("no Velkor on the bus")


def answered_or_error(function):
    gi.require_version("Gio", "2.0")
    from gi.repository import Gio

    try:
        function()
        return "answered"
    except GLib.Error as error:
        return Gio.DBusError.get_remote_error(error) or error.message


def call_on_velkor(path, method):
    """Calls an Accessible method on a path of Velkor's straight over the bus: "answered", or the error's name."""
    name, call = velkor_on_bus()
    return answered_or_error(lambda: call(name, path, "org.a11y.atspi.Accessible", method))


def call_with(path, interface, member, arguments):
    name, call = velkor_on_bus()
    return answered_or_error(lambda: call(name, path, interface, member, GLib.Variant.parse(None, arguments)))


def flood(seconds, clients):
    import threading

    name, _ = velkor_on_bus()
    counts = {"calls": 0, "timeouts": 0, "errors": 0}
    lock = threading.Lock()
    end = time.monotonic() + seconds

    def client(connected):
        _, call = velkor_on_bus()
        connected.wait()
        seen = {"calls": 0, "timeouts": 0, "errors": 0}

        def ask(path, interface, member, args=None):
            seen["calls"] += 1
            try:
                return call(name, path, interface, member, args)
            except GLib.Error as error:
                seen["timeouts" if error.matches(Gio.io_error_quark(), Gio.IOErrorEnum.TIMED_OUT) else "errors"] += 1
                return None

        while time.monotonic() < end:
            paths = ["/org/a11y/atspi/accessible/root"]
            for path in paths:
                if time.monotonic() >= end:
                    break
                children = ask(path, "org.a11y.atspi.Accessible", "GetChildren")
                ask(path, "org.a11y.atspi.Accessible", "GetState")
                ask(path, "org.a11y.atspi.Component", "GetExtents", GLib.Variant("(u)", (0,)))
                ask(path, "org.freedesktop.DBus.Properties", "GetAll", GLib.Variant("(s)", ("org.a11y.atspi.Accessible",)))
                if children is not None:
                    paths.extend(child_path for _, child_path in children[0])
        with lock:
            for key in counts:
                counts[key] += seen[key]

    gi.require_version("Gio", "2.0")
    from gi.repository import Gio

    connected = threading.Barrier(clients + 1)
    threads = [threading.Thread(target=client, args=(connected,)) for _ in range(clients)]
    for thread in threads:
        thread.start()
    connected.wait()
    print("ready", flush=True)
    for thread in threads:
        thread.join()
    for key in ("calls", "timeouts", "errors"):
        print("%s\t%d" % (key, counts[key]), flush=True)


def walks(app, seconds):
    end = time.monotonic() + seconds
    count = 0
    print("ready", flush=True)
    while time.monotonic() < end:
        walk(app)
        count += 1
    print("walked %d" % count, flush=True)


def read_text(app, offsets):
    label = find(current_page(app), Atspi.Role.LABEL)
    if label is None or label.get_text_iface() is None:
        fail("the page's description has no Text interface")

    def show(kind, offset, part):
        print("%s\t%d\t%s\t%d\t%d" % (kind, offset, part.content, part.start_offset, part.end_offset), flush=True)

    print("text\t" + Atspi.Text.get_text(label, 0, -1), flush=True)
    print("count\t%d" % Atspi.Text.get_character_count(label), flush=True)
    line = Atspi.Text.get_string_at_offset(label, 0, Atspi.TextGranularity.LINE)
    print("line\t%s\t%d\t%d" % (line.content, line.start_offset, line.end_offset), flush=True)
    for offset in offsets:
        show("word", offset, Atspi.Text.get_string_at_offset(label, offset, Atspi.TextGranularity.WORD))
        show("word-start", offset, Atspi.Text.get_text_at_offset(label, offset, Atspi.TextBoundaryType.WORD_START))


def introspect():
    gi.require_version("Gio", "2.0")
    from gi.repository import Gio

    name, call = velkor_on_bus()
    standard = {"org.freedesktop.DBus.Properties", "org.freedesktop.DBus.Introspectable"}
    roles, members, seen = {}, set(), set()
    paths = ["/org/a11y/atspi/accessible/root"]
    while paths:
        path = paths.pop()
        if path in seen:
            continue
        seen.add(path)
        node = Gio.DBusNodeInfo.new_for_xml(call(name, path, "org.freedesktop.DBus.Introspectable", "Introspect")[0])
        interfaces = sorted(i.name for i in node.interfaces)
        role = call(name, path, "org.a11y.atspi.Accessible", "GetRoleName")[0]
        roles.setdefault(role, set()).add(",".join(interfaces))
        if set(interfaces) - standard != set(call(name, path, "org.a11y.atspi.Accessible", "GetInterfaces")[0]):
            print("mismatch\t%s" % role, flush=True)
        for interface in node.interfaces:
            for method in interface.methods:
                members.add("method\t%s\t%s\t%s\t%s" % (interface.name, method.name,
                                                         "".join(a.signature for a in method.in_args),
                                                         "".join(a.signature for a in method.out_args)))
            for prop in interface.properties:
                members.add("property\t%s\t%s\t%s" % (interface.name, prop.name, prop.signature))
        for child_name, child_path in call(name, path, "org.a11y.atspi.Accessible", "GetChildren")[0]:
            if child_name == name:
                paths.append(child_path)
    for role in sorted(roles):
        for interfaces in sorted(roles[role]):
            print("role\t%s\t%s" % (role, interfaces), flush=True)
    for line in sorted(members):
        print(line, flush=True)


def frame_path(name, call):
    frames = [path for bus, path in call(name, "/org/a11y/atspi/accessible/root", "org.a11y.atspi.Accessible",
                                         "GetChildren")[0] if bus == name]
    if not frames:
        fail("the application has no frame")
    return frames[0]


def frame_on_bus(name, call):
    """The frame's path, and every object the frame's children reach: path to (role, name)."""
    frame = frame_path(name, call)
    reached, paths = {}, [frame]
    while paths:
        path = paths.pop(0)
        if path in reached:
            continue
        role = call(name, path, "org.a11y.atspi.Accessible", "GetRoleName")[0]
        title = call(name, path, "org.freedesktop.DBus.Properties", "Get",
                     GLib.Variant("(ss)", ("org.a11y.atspi.Accessible", "Name")))[0]
        reached[path] = (role, title)
        paths.extend(child for bus, child in call(name, path, "org.a11y.atspi.Accessible", "GetChildren")[0]
                     if bus == name)
    return frame, reached


def points(step):
    name, call = velkor_on_bus()
    frame, reached = frame_on_bus(name, call)
    x, y, width, height = call(name, frame, "org.a11y.atspi.Component", "GetExtents", GLib.Variant("(u)", (0,)))[0]
    count, given = 0, set()
    for py in range(y, y + height, step):
        for px in range(x, x + width, step):
            count += 1
            bus, path = call(name, frame, "org.a11y.atspi.Component", "GetAccessibleAtPoint",
                             GLib.Variant("(iiu)", (px, py, 0)))[0]
            if path == "/org/a11y/atspi/null":
                continue
            given.add(path)
            index = call(name, path, "org.a11y.atspi.Accessible", "GetIndexInParent")[0]
            if bus != name or path not in reached or index < 0:
                role = call(name, path, "org.a11y.atspi.Accessible", "GetRoleName")[0]
                title = call(name, path, "org.freedesktop.DBus.Properties", "Get",
                             GLib.Variant("(ss)", ("org.a11y.atspi.Accessible", "Name")))[0]
                print("unreached\t%s\t%s\t%d\t%d\t%d" % (role, title, px - x, py - y, index), flush=True)
    for role, title in sorted(set(reached[path] for path in given if path in reached)):
        print("given\t%s\t%s" % (role, title), flush=True)
    print("points %d objects %d" % (count, len(given)), flush=True)


def objects_at(coordinates):
    name, call = velkor_on_bus()
    frame = frame_path(name, call)
    for px, py in zip(coordinates[0::2], coordinates[1::2]):
        bus, path = call(name, frame, "org.a11y.atspi.Component", "GetAccessibleAtPoint",
                         GLib.Variant("(iiu)", (px, py, 0)))[0]
        if path == "/org/a11y/atspi/null":
            print("nothing", flush=True)
            continue
        role = call(bus, path, "org.a11y.atspi.Accessible", "GetRoleName")[0]
        title = call(bus, path, "org.freedesktop.DBus.Properties", "Get",
                     GLib.Variant("(ss)", ("org.a11y.atspi.Accessible", "Name")))[0]
        print("%s\t%s" % (role, title), flush=True)


def get_property(described, interface, prop):
    name, call = velkor_on_bus()
    _, reached = frame_on_bus(name, call)
    for path, (role, title) in reached.items():
        if "%s %s" % (role, title) == described:
            values = []
            answer = answered_or_error(lambda: values.append(call(
                name, path, "org.freedesktop.DBus.Properties", "Get", GLib.Variant("(ss)", (interface, prop)))[0]))
            print(answer + "".join("\t%s" % (value,) for value in values), flush=True)
            return
    fail("no object is " + described)


def send_calls(name, count):
    gi.require_version("Gio", "2.0")
    from gi.repository import Gio

    flags = Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION
    bus = Gio.DBusConnection.new_for_address_sync(accessibility_bus_address(), flags, None, None)
    # With a callback, so that an answer is asked for (which the main loop, never run, would take).
    for _ in range(count):
        bus.call(name, "/org/a11y/atspi/accessible/root", "org.freedesktop.DBus.Introspectable", "Introspect",
                 None, None, Gio.DBusCallFlags.NONE, -1, None, lambda *_: None)
    bus.flush_sync(None)
    print("ready", flush=True)
    time.sleep(3600)


def hostile_cases(signature, strings):
    """(case, signature, values) for a member taking these arguments, each case outsized or malformed; the
    plain arguments are zeros, these strings in order (else "x"), and a string where a variant goes (no
    property is written as a string)."""
    texts = {
        "1 KiB name": "org.a11y." + "n" * 1015,
        "1 MiB name": "org.a11y." + "n" * (1024 * 1024 - 9),
        "noncharacters": "org.a11y.atspi.\ufdd0\ufffe\uffff\U0010ffff",
        "combining marks": "org.a11y.atspi.A" + "\u0301\u0302\u0327" * 2000,
        "right-to-left override": "\u202eorg.a11y.atspi.Accessible\u202c",
    }
    numbers = {"i": [("least i", -2 ** 31), ("most i", 2 ** 31 - 1)], "u": [("most u", 2 ** 32 - 1)]}
    variants = {"1 MiB string": GLib.Variant("s", "x" * 1024 * 1024), "a list": GLib.Variant("ai", [1, 2, 3]),
                "a variant in a variant": GLib.Variant("v", GLib.Variant("i", 1))}
    given = iter(strings)
    plain = [next(given, "x") if kind == "s" else GLib.Variant("s", "x") if kind == "v" else 0 for kind in signature]

    def instead(place, value):
        return plain[:place] + [value] + plain[place + 1:]

    cases = []
    for place, kind in enumerate(signature):
        others = texts if kind == "s" else variants if kind == "v" else dict(numbers.get(kind, []))
        for case, value in others.items():
            cases.append(("%s as argument %d" % (case, place), signature, instead(place, value)))
    cases.append(("one argument more", signature + "i", plain + [1]))
    if signature:
        cases.append(("no arguments", "", []))
    other_types = "".join("i" if kind == "s" else "s" for kind in signature) or "s"
    cases.append(("other types", other_types, [0 if kind == "i" else "x" for kind in other_types]))
    many = max(1, len(signature))
    cases.append(("a 1 MiB string for each", "s" * many, ["x" * 1024 * 1024] * many))
    return cases


def hostile():
    gi.require_version("Gio", "2.0")
    from gi.repository import Gio

    name, call = velkor_on_bus()

    def described(path):
        xml = call(name, path, "org.freedesktop.DBus.Introspectable", "Introspect")[0]
        return Gio.DBusNodeInfo.new_for_xml(xml).interfaces

    # Each interface on the first object that offers it, down from the application, and the cache's.
    offered, paths, seen = {}, ["/org/a11y/atspi/accessible/root"], set()
    while paths:
        path = paths.pop(0)
        if path in seen:
            continue
        seen.add(path)
        for interface in described(path):
            offered.setdefault(interface.name, (path, interface))
        paths.extend(child for bus, child in call(name, path, "org.a11y.atspi.Accessible", "GetChildren")[0]
                     if bus == name)
    for interface in described("/org/a11y/atspi/cache"):
        offered.setdefault(interface.name, ("/org/a11y/atspi/cache", interface))

    def ask(path, interface, member, case, signature, values):
        text = ""
        start = time.monotonic()
        try:
            call(name, path, interface, member, GLib.Variant("(%s)" % signature, tuple(values)))
            answer = "answered"
        except GLib.Error as error:
            answer = Gio.DBusError.get_remote_error(error) or error.message
            text = error.message.removeprefix("GDBus.Error:%s: " % answer)
        print("case\t%s.%s\t%s\t%s\t%d\t%d" % (interface, member, case, answer, (time.monotonic() - start) * 1000,
                                                  len(text.encode("utf-8"))), flush=True)

    standard = "org.freedesktop.DBus.Properties"
    for interface_name, (path, interface) in sorted(offered.items()):
        properties = [p.name for p in interface.properties]
        # The Properties interface's own members, naming this interface and its first property.
        for member, signature in (("Get", "ss"), ("GetAll", "s"), ("Set", "ssv")):
            for case, types, values in hostile_cases(signature, [interface_name] + properties[:1]):
                ask(path, standard, member, "%s of %s" % (case, interface_name), types, values)
        for prop in properties:
            ask(path, standard, "Get", "%s.%s read" % (interface_name, prop), "ss", [interface_name, prop])
            for case, value in (("a 1 MiB string", "x" * 1024 * 1024), ("a list", [1])):
                variant = GLib.Variant("s" if isinstance(value, str) else "ai", value)
                ask(path, standard, "Set", "%s.%s written as %s" % (interface_name, prop, case), "ssv",
                    [interface_name, prop, variant])
        for method in interface.methods:
            signature = "".join(a.signature for a in method.in_args)
            for case, types, values in hostile_cases(signature, []):
                ask(path, interface_name, method.name, case, types, values)

    # Paths that name no object, however long.
    for case, path in (("a 1 MiB path", "/org/a11y/atspi/accessible/" + "9" * 1024 * 1024),
                       ("a path of many parts", "/org/a11y/atspi/accessible" + "/a" * 100000),
                       ("a 1 MiB path elsewhere", "/" + "x" * 1024 * 1024)):
        ask(path, "org.a11y.atspi.Accessible", "GetRole", case, "", [])


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
