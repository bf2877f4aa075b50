/* What the installer tests need of Windows that Wine's command line does not
 * give:
 *   wintool run <file>          runs the command line in <file> exactly as
 *                               written (the quotes a user types in a console),
 *                               exits with its exit code
 *   wintool hold <dll> <ready>  loads <dll> as a host does, writes <ready>,
 *                               and keeps the DLL loaded until killed (2 min)
 *   wintool walk <setup> <log>  runs the installer with its pages, writes the
 *                               texts of every page to <log> and presses Next
 *                               until it ends; on the components page each
 *                               component is selected in turn, so that its
 *                               description shows. Exits with the installer's
 *                               exit code. */
#include <windows.h>
#include <commctrl.h>
#include <stdio.h>
#include <string.h>

static int run(const char* file) {
    char line[4096] = {0};
    FILE* f = fopen(file, "rb");
    if (!f) return 100;
    size_t n = fread(line, 1, sizeof line - 1, f);
    fclose(f);
    while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r')) line[--n] = 0;
    STARTUPINFOA si;
    memset(&si, 0, sizeof si);
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION pi;
    if (!CreateProcessA(NULL, line, NULL, NULL, TRUE, 0, NULL, NULL, &si, &pi)) return 101;
    WaitForSingleObject(pi.hProcess, 120000);
    DWORD code = 102;
    GetExitCodeProcess(pi.hProcess, &code);
    return (int)code;
}

static int hold(const char* dll, const char* ready) {
    if (!LoadLibraryA(dll)) return 1;
    FILE* f = fopen(ready, "w");
    if (!f) return 2;
    fclose(f);
    Sleep(120000);
    return 0;
}

/* The installer's visible top-level window. */
struct Find {
    DWORD pid;
    HWND found;
};
static BOOL CALLBACK findTop(HWND w, LPARAM p) {
    struct Find* f = (struct Find*)p;
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid == f->pid && IsWindowVisible(w)) {
        f->found = w;
        return FALSE;
    }
    return TRUE;
}

/* Every visible text of a window and its children, one a line. */
struct Texts {
    char buf[16384];
    size_t used;
    HWND tree;
};
static BOOL CALLBACK addText(HWND w, LPARAM p) {
    struct Texts* t = (struct Texts*)p;
    if (!IsWindowVisible(w)) return TRUE;
    char cls[64] = {0};
    GetClassNameA(w, cls, sizeof cls);
    if (strcmp(cls, "SysTreeView32") == 0) t->tree = w;
    char text[2048] = {0};
    SendMessageTimeoutA(w, WM_GETTEXT, sizeof text, (LPARAM)text, SMTO_ABORTIFHUNG, 2000, NULL);
    size_t n = strlen(text);
    if (n > 0 && t->used + n + 2 < sizeof t->buf) {
        for (size_t i = 0; i < n; ++i)
            if (text[i] == '\r' || text[i] == '\n') text[i] = ' ';
        memcpy(t->buf + t->used, text, n);
        t->used += n;
        t->buf[t->used++] = '\n';
        t->buf[t->used] = 0;
    }
    return TRUE;
}
static void collect(HWND top, struct Texts* t) {
    t->used = 0;
    t->buf[0] = 0;
    t->tree = NULL;
    addText(top, (LPARAM)t);
    EnumChildWindows(top, addText, (LPARAM)t);
}

static int walk(const char* setup, const char* logPath) {
    FILE* log = fopen(logPath, "w");
    if (!log) return 100;
    STARTUPINFOA si;
    memset(&si, 0, sizeof si);
    si.cb = sizeof si;
    PROCESS_INFORMATION pi;
    char line[1024];
    snprintf(line, sizeof line, "\"%s\"", setup);
    if (!CreateProcessA(NULL, line, NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi)) return 101;
    static struct Texts t;
    char last[16384] = {0};
    int page = 0;
    for (int tick = 0; tick < 600; ++tick) {
        if (WaitForSingleObject(pi.hProcess, 200) == WAIT_OBJECT_0) break;
        struct Find f;
        f.pid = pi.dwProcessId;
        f.found = NULL;
        EnumWindows(findTop, (LPARAM)&f);
        if (!f.found) continue;
        collect(f.found, &t);
        HWND next = GetDlgItem(f.found, 1);
        /* A page is read once it has settled and Next can be pressed. */
        if (!next || !IsWindowEnabled(next) || strcmp(t.buf, last) != 0) {
            strcpy(last, t.buf);
            continue;
        }
        fprintf(log, "== page %d\n%s", ++page, t.buf);
        if (t.tree) {
            /* The first item is selected already: the others first, then
             * back to it, so that each selection changes the description. */
            HTREEITEM first = (HTREEITEM)SendMessageA(t.tree, TVM_GETNEXTITEM, TVGN_ROOT, 0);
            HTREEITEM item = first;
            do {
                item = (HTREEITEM)SendMessageA(t.tree, TVM_GETNEXTITEM, TVGN_NEXT, (LPARAM)item);
                SendMessageA(t.tree, TVM_SELECTITEM, TVGN_CARET, (LPARAM)(item ? item : first));
                Sleep(300);
                collect(f.found, &t);
                fprintf(log, "-- selected\n%s", t.buf);
            } while (item);
        }
        fflush(log);
        last[0] = 0;
        SendMessageA(next, BM_CLICK, 0, 0);
        Sleep(500);
    }
    fclose(log);
    DWORD code = 102;
    if (WaitForSingleObject(pi.hProcess, 5000) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 103);
    GetExitCodeProcess(pi.hProcess, &code);
    return (int)code;
}

int main(int argc, char** argv) {
    if (argc == 3 && strcmp(argv[1], "run") == 0) return run(argv[2]);
    if (argc == 4 && strcmp(argv[1], "hold") == 0) return hold(argv[2], argv[3]);
    if (argc == 4 && strcmp(argv[1], "walk") == 0) return walk(argv[2], argv[3]);
    fprintf(stderr, "usage: wintool run <file> | hold <dll> <ready> | walk <setup> <log>\n");
    return 2;
}
