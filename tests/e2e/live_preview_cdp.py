#!/usr/bin/python3
"""Drives headless chromium through its remote debugging protocol for the live preview
scenario: opens the preview's address, has the editor typed into (xdotool, in the X server of
the scenario), and watches the page's DOM, its style sheets and its scroll position.

Usage: live_preview_cdp.py DEVTOOLS_PORT ADDRESS GO_FILE
Prints one line per step; exits 1 at the first step that does not hold. Before the style
sheet is typed into, it says "ready for the style sheet" and waits for GO_FILE to exist (the
scenario opens the style sheet in the editor meanwhile).
Every wait is generous (a loaded machine); none of them is a measure of speed."""

import json
import os
import subprocess
import sys
import time
import urllib.request

import websocket

WAIT = 30.0  # seconds, for anything to show in the browser


def fail(why):
    print("FAIL: " + why, flush=True)
    sys.exit(1)


class Page:
    def __init__(self, port):
        deadline = time.monotonic() + WAIT
        while True:
            try:
                targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list"))
                page = next(t for t in targets if t.get("type") == "page")
                break
            except Exception:
                if time.monotonic() > deadline:
                    fail("chromium offered no page to drive")
                time.sleep(0.2)
        self.ws = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=WAIT,
                                              suppress_origin=True)
        self.next_id = 0

    def call(self, method, **params):
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise RuntimeError(message["error"])
                return message.get("result", {})

    def value(self, expression):
        """The value of expression in the page, or None while the page is between loads."""
        try:
            result = self.call("Runtime.evaluate", expression=expression, returnByValue=True)
        except RuntimeError:
            return None
        if "exceptionDetails" in result:
            return None
        return result["result"].get("value")

    def wait_for(self, expression, what):
        deadline = time.monotonic() + WAIT
        while time.monotonic() < deadline:
            if self.value(expression):
                return
            time.sleep(0.02)
        fail(what)


def type_in_editor(text):
    subprocess.run(["xdotool", "type", "--delay", "40", "--", text], check=True)


def main():
    port, address, go = sys.argv[1], sys.argv[2], sys.argv[3]
    page = Page(port)
    page.call("Page.enable")
    page.call("Page.navigate", url=address)
    # The page is in and its channel to the editor is open.
    page.wait_for("document.readyState === 'complete' && "
                  "document.querySelector('script[data-pagewick-live=open]') !== null",
                  "the page did not load with its channel open")
    page.wait_for("document.getElementById('first').textContent === 'First'",
                  "the page shown is not the document")
    print("page loaded", flush=True)

    # Scrolled down, and marked so that a reload shows (a reload forgets the mark).
    page.value("window.scrollTo(0, 900); window.pagewickMark = 1; 0")
    page.wait_for("window.scrollY === 900", "the page did not scroll")

    type_in_editor("<i>typed</i>")
    page.wait_for("document.querySelector('i') !== null && "
                  "document.querySelector('i').textContent === 'typed'",
                  "the page did not show what was typed")
    if page.value("window.pagewickMark === 1"):
        fail("the page changed without a reload")
    page.wait_for("document.readyState === 'complete' && "
                  "document.querySelector('script[data-pagewick-live=open]') !== null",
                  "the reloaded page did not open its channel")
    scroll = page.value("window.scrollY")
    if scroll != 900:
        size = page.value("[document.documentElement.scrollHeight, window.innerHeight, "
                          "sessionStorage.length, history.scrollRestoration]")
        fail(f"the reload did not keep the scroll position: {scroll} instead of 900 "
             f"(page height, window height, kept, restoration: {size})")
    print("typed text shown, scroll position kept", flush=True)

    # The style sheet, opened in the editor (by the scenario) and typed into: its rules apply
    # without a reload.
    page.value("window.pagewickMark = 2; 0")
    print("ready for the style sheet", flush=True)
    deadline = time.monotonic() + 120
    while not os.path.exists(go):
        if time.monotonic() > deadline:
            fail("the style sheet was not opened in the editor")
        time.sleep(0.1)
    type_in_editor("body{background:rgb(0,0,255)}")
    page.wait_for("getComputedStyle(document.body).backgroundColor === 'rgb(0, 0, 255)'",
                  "the style sheet's change did not apply")
    if page.value("window.pagewickMark") != 2:
        fail("the style sheet's change reloaded the page")
    if page.value("window.scrollY") != 900:
        fail("the style sheet's change moved the page")
    print("style sheet applied without a reload", flush=True)


if __name__ == "__main__":
    main()
